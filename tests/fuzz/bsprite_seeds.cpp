// Writes the seeds of fuzz_bsprite: sheets of the tests' writer with modules, flipped and nested
// frames and animations, one cut short and one with a frame naming itself. The pack's splash and
// script HUD sheets join them. Usage: bsprite_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/BspriteWriter.h"

int main(int argc, char** argv)
{
	BspriteWriter sheet;
	sheet.addModule({0, 0, 0, 8, 8});
	sheet.addModule({5, 8, 0, 8, 8});
	sheet.addModule({0, 0, 8, 16, 8});
	BspriteWriter::SFrame row;
	row.Modules = {{0, 0, 0, 0}, {1, 8, 0, 0x01}, {2, 0, 8, 0x02}};
	sheet.addFrame(row);
	BspriteWriter::SFrame nested;
	nested.Modules = {{0, 4, 4, 0x08 | 0x01}, {2, -3, 5, 0}};
	sheet.addFrame(nested);
	sheet.addAnimation({{0, 3, 0}, {1, 2, 1}, {0, 5, 2}});
	sheet.addAnimation({});
	const std::string whole = sheet.build();
	BspriteWriter looping = sheet;
	BspriteWriter::SFrame self;
	self.Modules = {{2, 0, 0, 0x08}};
	looping.addFrame(self);
	SeedFileList seeds;
	seeds.emplace_back("sheet.bsprite", whole);
	seeds.emplace_back("cut.bsprite", whole.substr(0, whole.size() - 13));
	seeds.emplace_back("self.bsprite", looping.build());
	seeds.emplace_back("header.bsprite", whole.substr(0, 56));
	return writeSeedFiles(argc, argv, "bsprite_seeds", seeds);
}
