#ifndef KESTRANE_TESTS_LUMORA_SCENE_BATCHING_CONTAINERMEMBERS_H
#define KESTRANE_TESTS_LUMORA_SCENE_BATCHING_CONTAINERMEMBERS_H

// A batch-mesh container taken apart into its zip members and put together again, so a test can
// damage or replace one member.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace batchtest
{

using Bytes = std::vector<std::uint8_t>;
using Members = std::vector<std::pair<std::string, Bytes>>;

//! The archive's members with their stored names, in the order their data lies in the archive.
Members containerMembers(const Bytes& archive);
//! A stored zip of the members, in the order given.
Bytes containerArchive(const Members& members);

} // namespace batchtest

#endif
