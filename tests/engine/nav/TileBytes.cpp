/*
 * Works out where each array of a Detour tile starts from the counts in its header, for accessors
 * that copy entries in and out of the caller's own bytes. The offsets are stored, so resizing an
 * array means locating again.
 */
#include "TileBytes.h"

#include <gtest/gtest.h>

namespace navtest {
namespace {

std::size_t Align4(std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; }

}  // namespace

TileBytes::TileBytes(std::vector<std::uint8_t>& bytes) : bytes_(bytes) { Locate(); }

// Detour's layout: the header, then each array padded to 4 bytes.
void TileBytes::Locate() {
  const dtMeshHeader h = Header();
  verts_ = Align4(sizeof(dtMeshHeader));
  polys_ = verts_ + Align4(12 * Index(h.vertCount));
  links_ = polys_ + Align4(sizeof(dtPoly) * Index(h.polyCount));
  details_ = links_ + Align4(sizeof(dtLink) * Index(h.maxLinkCount));
  detailVerts_ = details_ + Align4(sizeof(dtPolyDetail) * Index(h.detailMeshCount));
  tris_ = detailVerts_ + Align4(12 * Index(h.detailVertCount));
  tree_ = tris_ + Align4(4 * Index(h.detailTriCount));
}

// `count` must lie between 0 and maxLinkCount. The header sits before the erased range, so it is
// still readable afterwards.
void TileBytes::DropLinks(int count) {
  const auto at = static_cast<std::ptrdiff_t>(links_);
  bytes_.erase(bytes_.begin() + at,
               bytes_.begin() + at + static_cast<std::ptrdiff_t>(sizeof(dtLink) * Index(count)));
  dtMeshHeader h = Header();
  h.maxLinkCount -= count;
  SetHeader(h);
  Locate();
}

// The failure is not fatal: the searches go on to return 0.
void TileBytes::Missing() { ADD_FAILURE() << "the tile has no polygon the damage needs"; }

}  // namespace navtest
