#include "TandryManager/TrophyInfo.h"

TrophyInfo::~TrophyInfo()
{
	delete[] text1;
	delete[] text2;
	delete[] text4;
}
