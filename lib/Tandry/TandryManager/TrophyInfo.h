#ifndef TANDRY_TROPHYINFO_H
#define TANDRY_TROPHYINFO_H

//! One entry of the service's trophy list: the trophy's id, its value (added up over the awarded
//! trophies) and three texts of the entry that are kept and not used further.
struct TrophyInfo
{
	int id = 0;
	int value = 0;
	char* text1 = nullptr;   // item 1
	char* text2 = nullptr;   // item 2
	char* text4 = nullptr;   // item 4

	TrophyInfo() = default;
	//! Frees the three texts.
	~TrophyInfo();
	TrophyInfo(const TrophyInfo&) = delete;
	TrophyInfo& operator=(const TrophyInfo&) = delete;
};

#endif
