// tinygltf built into the model fuzzer, so that its JSON walk and buffer decoding are covered
// and checked by the sanitizers too. Built without its image codecs (see CMakeLists.txt): the
// game decodes no images.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
