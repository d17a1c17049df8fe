#pragma once
// Reads and writes the arrays inside one Detour tile's bytes, to spoil tiles in the tests the
// way a damaged disk would (the cache's checksum is made right again afterwards).

#include <DetourNavMesh.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/vec3.hpp>

namespace navtest {

class TileBytes {
 public:
  explicit TileBytes(std::vector<std::uint8_t>& bytes);

  dtMeshHeader Header() const { return Get<dtMeshHeader>(0); }
  void SetHeader(const dtMeshHeader& header) { Set(0, header); }

  glm::vec3 Vert(int i) const { return Get<glm::vec3>(verts_ + Index(i) * 12); }
  void SetVert(int i, glm::vec3 v) { Set(verts_ + Index(i) * 12, v); }

  dtPoly Poly(int i) const { return Get<dtPoly>(polys_ + Index(i) * sizeof(dtPoly)); }
  void SetPoly(int i, const dtPoly& poly) { Set(polys_ + Index(i) * sizeof(dtPoly), poly); }

  dtPolyDetail Detail(int i) const {
    return Get<dtPolyDetail>(details_ + Index(i) * sizeof(dtPolyDetail));
  }
  void SetDetail(int i, const dtPolyDetail& d) {
    Set(details_ + Index(i) * sizeof(dtPolyDetail), d);
  }

  glm::vec3 DetailVert(int i) const { return Get<glm::vec3>(detailVerts_ + Index(i) * 12); }
  void SetDetailVert(int i, glm::vec3 v) { Set(detailVerts_ + Index(i) * 12, v); }

  // Corners a, b, c and the edge flags of detail triangle `i`.
  std::array<unsigned char, 4> Tri(int i) const {
    return Get<std::array<unsigned char, 4>>(tris_ + Index(i) * 4);
  }
  void SetTri(int i, std::array<unsigned char, 4> tri) { Set(tris_ + Index(i) * 4, tri); }

  dtBVNode Node(int i) const { return Get<dtBVNode>(tree_ + Index(i) * sizeof(dtBVNode)); }
  void SetNode(int i, const dtBVNode& node) { Set(tree_ + Index(i) * sizeof(dtBVNode), node); }

  // Takes `count` links out of the tile's link room (the bytes after them move up).
  void DropLinks(int count);

  // Passes a copy of the header, polygon `i`, node `i` or each detail triangle of polygon
  // `poly` to `edit` and stores it back.
  template <class Edit>
  void EditHeader(Edit edit) {
    dtMeshHeader h = Header();
    edit(h);
    SetHeader(h);
  }
  template <class Edit>
  void EditPoly(int i, Edit edit) {
    dtPoly poly = Poly(i);
    edit(poly);
    SetPoly(i, poly);
  }
  template <class Edit>
  void EditNode(int i, Edit edit) {
    dtBVNode node = Node(i);
    edit(node);
    SetNode(i, node);
  }
  template <class Edit>
  void EditTris(int poly, Edit edit) {
    const dtPolyDetail d = Detail(poly);
    for (unsigned k = 0; k < d.triCount; ++k) {
      std::array<unsigned char, 4> tri = Tri(static_cast<int>(d.triBase + k));
      edit(tri);
      SetTri(static_cast<int>(d.triBase + k), tri);
    }
  }

  // The first polygon for which `want(poly)` holds, or the first node for which
  // `want(node)` holds; fails the test when there is none.
  template <class Want>
  int FindPoly(Want want) const {
    for (int i = 0; i < Header().polyCount; ++i) {
      if (want(Poly(i))) {
        return i;
      }
    }
    Missing();
    return 0;
  }
  template <class Want>
  int FindNode(Want want) const {
    for (int i = 0; i < Header().bvNodeCount; ++i) {
      if (want(Node(i))) {
        return i;
      }
    }
    Missing();
    return 0;
  }

  // Kinds of polygon edge, by their neighbour entry.
  static bool Inner(unsigned short nei) { return nei != 0 && (nei & DT_EXT_LINK) == 0; }
  static bool Border(unsigned short nei) { return (nei & DT_EXT_LINK) != 0; }
  static bool Wall(unsigned short nei) { return nei == 0; }
  // The first edge of `poly` of a kind, or -1.
  static int EdgeOf(const dtPoly& poly, bool (*kind)(unsigned short)) {
    for (int j = 0; j < poly.vertCount; ++j) {
      if (kind(poly.neis[j])) {
        return j;
      }
    }
    return -1;
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  static void Missing();
  void Locate();

  template <class T>
  T Get(std::size_t offset) const {
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
  }
  template <class T>
  void Set(std::size_t offset, const T& value) {
    std::memcpy(bytes_.data() + offset, &value, sizeof value);
  }

  std::vector<std::uint8_t>& bytes_;
  std::size_t verts_ = 0;
  std::size_t polys_ = 0;
  std::size_t links_ = 0;
  std::size_t details_ = 0;
  std::size_t detailVerts_ = 0;
  std::size_t tris_ = 0;
  std::size_t tree_ = 0;
};

}  // namespace navtest
