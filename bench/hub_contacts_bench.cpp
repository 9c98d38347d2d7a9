// The hub's two indexed lists over 5,000 names: filing them under the 27-entry index (the contact
// picker over address-book records, the Facebook friends list over friends) beside std::sort of
// the same names (target within 3x), and the search filter on each keystroke of a typed word
// beside a plain substring scan of the same names (target within 2x). Each run times both.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Hub/FaceBookFriendsTableViewController.h"
#include "Hub/TableViewController.h"
#include "Hub/TandryHubContact.h"
#include "TandryManager/client/KYDebugOut.h"

namespace
{
constexpr int kNames = 5000;
// The keystrokes of one typed word: the filter runs after each.
const char* const kKeystrokes[] = {"a", "an", "ann", "anne", "ann", "an", "e", "em", "emi"};

void quiet(const char*) {}

// First names of many letters, some with accents or a leading digit, and a last name.
std::vector<std::string> makeNames()
{
	const char* const first[] = {"Anna", "adam", "\xC3\x89mile", "Zoe", "1-800", "Bob", "chlo\xC3\xA9", "Dan", "\xC3\x96zil", "Mia", "noah", "Yann"};
	const char* const last[] = {"Lee", "Martin", "Dupont", "M\xC3\xBCller", "Rossi", "Garc\xC3\xAD" "a", "Tanaka", "Kim"};
	std::vector<std::string> names;
	names.reserve(kNames);
	for (int i = 0; i < kNames; ++i)
		names.push_back(std::string(first[(i * 7) % 12]) + " " + last[(i * 5) % 8] + std::to_string(i));
	return names;
}

std::vector<tandry::HubContact> makeContacts(const std::vector<std::string>& names)
{
	std::vector<tandry::HubContact> contacts;
	for (const std::string& name : names)
	{
		const std::size_t blank = name.find(' ');
		contacts.push_back(std::make_shared<const host::SHostPerson>(host::SHostPerson{name.substr(0, blank), name.substr(blank + 1), {"x@y"}}));
	}
	return contacts;
}

std::vector<FaceBookUsersFields> makeFriends(const std::vector<std::string>& names)
{
	std::vector<FaceBookUsersFields> friends;
	for (std::size_t i = 0; i < names.size(); ++i)
		friends.emplace_back(std::to_string(i), names[i]);
	return friends;
}

double sortNs(const std::vector<std::string>& names)
{
	std::vector<std::string> copy = names;
	const auto start = std::chrono::steady_clock::now();
	std::sort(copy.begin(), copy.end());
	const double ns = elapsedNs(start, std::chrono::steady_clock::now());
	benchmark::DoNotOptimize(copy.data());
	return ns;
}

double scanNs(const std::vector<std::string>& names)
{
	const auto start = std::chrono::steady_clock::now();
	std::size_t found = 0;
	for (const char* keys : kKeystrokes)
		for (const std::string& name : names)
			found += name.find(keys) != std::string::npos ? 1 : 0;
	const double ns = elapsedNs(start, std::chrono::steady_clock::now());
	benchmark::DoNotOptimize(found);
	return ns;
}

template <typename List, typename Items>
double sectionNs(const Items& items)
{
	List list;
	list.listOfItems = items;
	const auto start = std::chrono::steady_clock::now();
	list.view();
	const double ns = elapsedNs(start, std::chrono::steady_clock::now());
	benchmark::DoNotOptimize(list.listOfItemsBySections.data());
	return ns;
}

template <typename List, typename Items>
double filterNs(List& list)
{
	const auto start = std::chrono::steady_clock::now();
	for (const char* keys : kKeystrokes)
		list.searchBarTextDidChange(list.searchBar.get(), keys);
	const double ns = elapsedNs(start, std::chrono::steady_clock::now());
	benchmark::DoNotOptimize(list.tableData.data());
	return ns;
}

template <typename List, typename Items>
void Sectioning(benchmark::State& state, const Items& items, const std::vector<std::string>& names)
{
	KY_DEBUG_SetSink(quiet);
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		engineNs += sectionNs<List>(items);
		plainNs += sortNs(names);
	}
	reportRatio(state, engineNs, plainNs, kNames, "names");
	KY_DEBUG_SetSink(nullptr);
}

template <typename List, typename Items>
void Filtering(benchmark::State& state, const Items& items, const std::vector<std::string>& names)
{
	KY_DEBUG_SetSink(quiet);
	List list;
	list.listOfItems = items;
	list.view();
	list.searchBarTextDidBeginEditing(list.searchBar.get());
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		engineNs += filterNs<List, Items>(list);
		plainNs += scanNs(names);
	}
	reportRatio(state, engineNs, plainNs, double(std::size(kKeystrokes)), "keystrokes");
	KY_DEBUG_SetSink(nullptr);
}

const std::vector<std::string>& names()
{
	static const std::vector<std::string> all = makeNames();
	return all;
}

// The reference works on the names each list shows: display names for the picker.
const std::vector<std::string>& contactNames()
{
	static const std::vector<std::string> shown = [] {
		std::vector<std::string> out;
		for (const auto& contact : makeContacts(names()))
			out.push_back(tandry::contactDisplayName(contact));
		return out;
	}();
	return shown;
}

void PickerSections(benchmark::State& state) { Sectioning<TableViewController>(state, makeContacts(names()), contactNames()); }
void FriendsSections(benchmark::State& state) { Sectioning<FaceBookFriendsTableViewController>(state, makeFriends(names()), names()); }
void PickerFilter(benchmark::State& state) { Filtering<TableViewController>(state, makeContacts(names()), contactNames()); }
void FriendsFilter(benchmark::State& state) { Filtering<FaceBookFriendsTableViewController>(state, makeFriends(names()), names()); }

BENCHMARK(PickerSections);
BENCHMARK(FriendsSections);
BENCHMARK(PickerFilter);
BENCHMARK(FriendsFilter);
} // namespace

BENCHMARK_MAIN();
