#ifndef AURIX_CORE_AURIXALLOCATOR_H
#define AURIX_CORE_AURIXALLOCATOR_H

#include <map>
#include <string>
#include <vector>

#include "memory/SMemAllocator.h"

namespace aurix
{

//! Standard allocator of the audio engine's growable arrays, lists and maps, over the container
//! hook.
template <typename T>
using AurixAllocator = SMemAllocator<T, SMemAurixContainerEntry>;

using AurixString = std::basic_string<char, std::char_traits<char>, AurixAllocator<char>>;

template <typename T>
using AurixVector = std::vector<T, AurixAllocator<T>>;

template <typename K, typename V>
using AurixMap = std::map<K, V, std::less<K>, AurixAllocator<std::pair<const K, V>>>;

} // namespace aurix

#endif
