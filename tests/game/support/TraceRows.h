#ifndef KESTRANE_TESTS_GAME_SUPPORT_TRACEROWS_H
#define KESTRANE_TESTS_GAME_SUPPORT_TRACEROWS_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

//! The rows of a world trace file (tick, subject, field, value) and the questions the in-play runs
//! ask of them. Values holding a comma are quoted by the trace and are not split here: the runs
//! ask only for plain values.
namespace trace_rows
{
struct SRow
{
	int Tick;
	std::string Subject;
	std::string Field;
	std::string Value;
};

//! Every row of four cells after the header; a missing file gives none.
inline std::vector<SRow> readTrace(const std::string& file)
{
	std::vector<SRow> rows;
	std::ifstream in(file);
	std::string line;
	std::getline(in, line); // header
	while (std::getline(in, line))
	{
		std::vector<std::string> cells;
		std::stringstream split(line);
		for (std::string cell; std::getline(split, cell, ',');)
			cells.push_back(cell);
		if (cells.size() == 4)
			rows.push_back({std::stoi(cells[0]), cells[1], cells[2], cells[3]});
	}
	return rows;
}

//! The first tick at or after `from` whose row sets the field to the value; -1 when none does.
inline int firstTick(const std::vector<SRow>& rows, const std::string& subject, const std::string& field,
					 const std::string& value, int from = 0)
{
	for (const SRow& r : rows)
		if (r.Tick >= from && r.Subject == subject && r.Field == field && r.Value == value)
			return r.Tick;
	return -1;
}

//! The field's value once the tick is traced; empty before any row sets it.
inline std::string valueAt(const std::vector<SRow>& rows, const std::string& subject, const std::string& field,
						   int tick)
{
	std::string value;
	for (const SRow& r : rows)
		if (r.Tick <= tick && r.Subject == subject && r.Field == field)
			value = r.Value;
	return value;
}

//! The values a field takes from `from` on, in order.
inline std::vector<std::string> valuesFrom(const std::vector<SRow>& rows, const std::string& subject,
										   const std::string& field, int from)
{
	std::vector<std::string> values;
	for (const SRow& r : rows)
		if (r.Tick >= from && r.Subject == subject && r.Field == field)
			values.push_back(r.Value);
	return values;
}
} // namespace trace_rows

#endif
