// The seeds of the promotion's fuzz targets: response texts of the shapes the bundle and the
// promotion service write (the sample pack's response files and update answer follow them).
#ifndef KESTRANE_FUZZ_PROMOTIONSEEDS_H
#define KESTRANE_FUZZ_PROMOTIONSEEDS_H

#include "SeedFiles.h"

inline SeedFileList promotionSeeds()
{
	const std::string page = "<html><a href=\"index.htm?udid=TEST&f=&from=&country=&d=&f=\">"
							 "<img src=\"RES/AAAA/EN/icon.jpg\"></a><a href=\"topdeals_EN.htm\">deals</a></html>";
	SeedFileList seeds;
	seeds.emplace_back("response_EN.txt", ";;index.htm;;topdeals_EN.htm;;\n##AAAA##\n??BBBB??\n<SEPARATOR>" + page +
											  "<SEPARATOR>" + page + "<SEPARATOR>\nversion=3");
	seeds.emplace_back("answer.txt", "4\n^^style.css^^\n;;index.htm;;topdeals_EN.htm;;\n##CCCC##\n??DDDD??\n<SEPARATOR>" + page +
										 "<img src=\"RE_/CCCC/EN/icon.jpg\"><SEPARATOR>" + page + "<SEPARATOR>\n");
	seeds.emplace_back("no-design.txt", ";;index.htm;;\n####\n??\n<SEPARATOR>x<SEPARATOR>\n");
	seeds.emplace_back("bad-names.txt", "9\n^^../a^^.b^^\n;;a/b;;\\c;;\n##TOOLONGCODE##\n??\x01??\n<SEPARATOR>");
	return seeds;
}

#endif
