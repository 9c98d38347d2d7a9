/*
 * Builds the text of user requests and hands it to the base class for packing and sending. A
 * sender checks its arguments, lets refuseUnsafe look for separators, then appends its own pairs
 * to requestHead and ends in sendRequest. A refused request returns 0 after ReportRefused has run,
 * so an observer hears of the refusal before the caller sees the result. The answer comes later,
 * through the base's Update.
 */
#include "TandryManager/client/KynoPlayerUser.h"

#include <algorithm>
#include <cstring>

#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"

namespace tandry
{

KynoPlayerUser::KynoPlayerUser() = default;

KynoPlayerUser::~KynoPlayerUser()
{
	clearUserInformation();
	clearUserState();
	clearUserAvatarList();
	clearUserGameList();
}

// With function 65, game 7 and uid "ab" this gives "f|65|i|7|u|ab|". The base's send reads the
// function number back from field 1, so the order of the pairs matters. A null uid is sent as an
// empty value.
std::string KynoPlayerUser::requestHead(int function) const
{
	std::string text = "f|";
	text += std::to_string(function);
	text += "|i|";
	text += std::to_string(GameId);
	text += "|u|";
	text += Uid ? Uid : "";
	text += "|";
	return text;
}

// The uid is checked on each call, so callers without texts of their own pass an empty list. Null
// values are skipped.
bool KynoPlayerUser::refuseUnsafe(int function, std::initializer_list<const char*> values)
{
	const char* uid = Uid;
	bool unsafe = uid != nullptr && std::strchr(uid, '|') != nullptr;
	for (const char* value : values)
		unsafe = unsafe || (value != nullptr && std::strchr(value, '|') != nullptr);
	if (!unsafe)
		return false;
	KY_DEBUG_OUT("KynoPlayerUser: request %d refused, a value holds the separator '|'\n", function);
	ReportRefused(function);
	return true;
}

int KynoPlayerUser::sendRequest(const std::string& text, bool post, const char* logName)
{
	// The request holds the uid: only its length is logged.
	KY_DEBUG_OUT("KynoPlayerUser::%s before String2Blob -> buffer length = %d\n", logName, static_cast<int>(text.size()));
	// SendByPost and SendByGet take a writable char*, so they get a local copy, which lives only
	// until they return.
	std::string request = text;
	return post ? SendByPost(request.data()) : SendByGet(request.data());
}

int KynoPlayerUser::sendGetGameTrophyList(int p)
{
	if (refuseUnsafe(FUNCTION_GET_GAME_TROPHY_LIST, {}))
		return 0;
	std::string text = requestHead(FUNCTION_GET_GAME_TROPHY_LIST);
	// -1 means that no "p" pair is sent; 3 appends "p|3|".
	if (p != -1)
		text += "p|" + std::to_string(p) + "|";
	return sendRequest(text, false, "sendGetGameTrophyList");
}

int KynoPlayerUser::sendAwardTrophy(const int* ids, int count)
{
	if (ids == nullptr || count <= 0)
	{
		ReportRefused(FUNCTION_AWARD_TROPHY);
		return 0;
	}
	if (refuseUnsafe(FUNCTION_AWARD_TROPHY, {}))
		return 0;
	std::string joined;
	// Ids 4 and 9 become "4,9", sent as "t|4,9|".
	for (int i = 0; i < count; ++i)
	{
		if (i != 0)
			joined += ',';
		joined += std::to_string(ids[i]);
	}
	return sendRequest(requestHead(FUNCTION_AWARD_TROPHY) + "t|" + joined + "|", false, "sendAwardTrophy");
}

int KynoPlayerUser::sendUploadUserPhoto(const char* photo)
{
	if (photo == nullptr)
	{
		ReportRefused(FUNCTION_UPLOAD_AVATAR);
		return 0;
	}
	std::string value = photo;
	// "sab-cd" becomes "sab". Without a '-', find gives npos and the minimum makes it 63. The
	// separator check comes after the cut, so it judges just the text that is sent.
	if (photo[0] == 's')
		value = value.substr(0, std::min<std::size_t>(value.find('-'), 63));
	if (refuseUnsafe(FUNCTION_UPLOAD_AVATAR, {value.c_str()}))
		return 0;
	return sendRequest(requestHead(FUNCTION_UPLOAD_AVATAR) + "d|" + value + "|", true, "sendUploadUserPhoto");
}

int KynoPlayerUser::sendGetUserStoreData(const char* key, const char* userNumber)
{
	if (key == nullptr)
	{
		ReportRefused(FUNCTION_GET_USER_STORE_DATA);
		return 0;
	}
	if (refuseUnsafe(FUNCTION_GET_USER_STORE_DATA, {key, userNumber}))
		return 0;
	// Without a user number the text ends in the bare key; SendByGet adds the closing '|'.
	std::string text = requestHead(FUNCTION_GET_USER_STORE_DATA) + "k|" + key;
	if (userNumber != nullptr)
		text += std::string("|un|") + userNumber + "|";
	return sendRequest(text, false, "sendGetUserStoreData");
}

int KynoPlayerUser::sendSetUserStoreData(const char* key, const char* data)
{
	if (key == nullptr)
	{
		ReportRefused(FUNCTION_SET_USER_STORE_DATA);
		return 0;
	}
	if (refuseUnsafe(FUNCTION_SET_USER_STORE_DATA, {key, data}))
		return 0;
	// Null data is sent as an empty value, "d||", whereas a null key is refused above.
	const std::string text = requestHead(FUNCTION_SET_USER_STORE_DATA) + "k|" + key + "|d|" + (data ? data : "") + "|";
	return sendRequest(text, true, "sendSetUserStoreData");
}

int KynoPlayerUser::getUserNumber() const { return KY_API_ATOI(UserNumber.c_str()); }

void KynoPlayerUser::setUserNumber(const char* number) { UserNumber = number ? number : ""; }

} // namespace tandry
