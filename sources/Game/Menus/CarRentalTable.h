#ifndef GAME_MENUS_CARRENTALTABLE_H
#define GAME_MENUS_CARRENTALTABLE_H

#include <string>
#include <vector>

//! The cars the rental menus offer, read from "./CarRentals.gmap" when the menu manager sets up.
//! File: int32 little-endian count, then that many records of {name: string (int32 length,
//! bytes), name string id: int32, price: int32, object template: int32}. The name is the row's
//! icon label; a name holding a NUL is kept up to it.
class CarRentalTable
{
public:
	static constexpr const char* kFileName = "./CarRentals.gmap";

	struct SRental
	{
		std::string name;
		int nameId = -1;
		int price = 0;
		int objectTemplate = -1;
	};

	//! Replaces the table with the file's records. A missing, truncated or otherwise damaged file
	//! leaves the table empty, logs one line naming it and answers false.
	bool load(const char* fileName = kFileName);
	void clear() { rentals.clear(); }

	int getCount() const { return static_cast<int>(rentals.size()); }
	//! That record; null, with a log line, outside the table.
	const SRental* get(int index) const;

private:
	std::vector<SRental> rentals;
};

#endif
