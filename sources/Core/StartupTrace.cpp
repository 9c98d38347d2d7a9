/*
 * Collects start-up step names in one shared list.
 */
#include "Core/StartupTrace.h"

#include <brix/Console.h>

namespace
{
std::vector<std::string>& steps()
{
	// Created on first use, so a step recorded during static initialization already finds its
	// list.
	static std::vector<std::string> list;
	return list;
}
bool gPrint = false;
} // namespace

void StartupTrace::Record(const std::string& step)
{
	steps().push_back(step);
	if (gPrint)
		brix::Console::Println("startup: %s", step.c_str());
}

const std::vector<std::string>& StartupTrace::Steps()
{
	return steps();
}

void StartupTrace::SetPrinting(bool print)
{
	gPrint = print;
}

void StartupTrace::Clear()
{
	steps().clear();
}
