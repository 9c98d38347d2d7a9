// The state's answers: what each success and failure of the service does, and the trophy road.
#include "TandryManager/TandryState.h"

#include <cstring>
#include <string>
#include <vector>

#include "TandryManager/ITandryHub.h"
#include "TandryManager/TandryTrophyFile.h"
#include "TandryManager/TrophyInfo.h"
#include "TandryManager/client/KYApiStrings.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/KynoPlayerUser.h"

namespace
{
std::string trophyItem(const std::string& entry, int n)
{
	char* item = nullptr;
	KY_API_PARSE_DATA_NEW(entry.c_str(), &item, n, '^');
	std::string value = item;
	delete[] item;
	return value;
}
} // namespace

void TandryStateTANDRY::OnNetworkError()
{
	// The failed request's function, so its screen can say that it failed.
	OnRequestFailure(m_user ? m_user->GetFunctionId() : 0, -2);
}

void TandryStateTANDRY::OnRequestTimeout(int functionId) { OnRequestFailure(functionId, 41); }

void TandryStateTANDRY::OnRequestFailure(int functionId, int code)
{
	KY_DEBUG_OUT("[TandryState] OnRequestFailure, fun_id = %d, code = %d\n", functionId, code);
	if (functionId == tandry::KynoPlayerUser::FUNCTION_GET_USER_STORE_DATA)
		startAlert(code == 64 ? "No file to download" : "Download failed");
	else if (functionId == tandry::KynoPlayerUser::FUNCTION_SET_USER_STORE_DATA)
		startAlert("Upload failed failed");
}

void TandryStateTANDRY::OnRequestSuccess(int functionId, char* text, int length)
{
	KY_DEBUG_OUT("[TandryState] OnRequestSuccess, fun_id = %d\n", functionId);
	switch (functionId)
	{
	case 1:
		// The call comes from inside the current component: it is destroyed on the next pass.
		delete m_retiredUser;
		m_retiredUser = m_user;
		m_user = new tandry::KynoPlayerUser();
		m_user->SetUID(m_userUid);
		m_user->setUserNumber(m_userNumber);
		RegisterOnlineObject();
		break;
	case 15:
		KY_DEBUG_OUT("[TandryStateLogin] Login OK!!!\n");
		break;
	case 17:
		KY_DEBUG_OUT("[TandryStateLogin] Logout OK!!!\n");
		break;
	case tandry::KynoPlayerUser::FUNCTION_GET_USER_STORE_DATA:
	{
		const std::string& data = m_user->storedData();
		if (SaveFileToLocal(m_saveFileName, data.c_str(), static_cast<int>(data.size())) == 1)
			startAlert("Download done");
		break;
	}
	case tandry::KynoPlayerUser::FUNCTION_SET_USER_STORE_DATA:
		startAlert("UploadDone done");
		KY_DEBUG_OUT("[FUNCTION_SET_USER_STORE_DATA]  OK!\n");
		break;
	case tandry::KynoPlayerUser::FUNCTION_UPLOAD_AVATAR:
	{
		KY_DEBUG_OUT("[TandryStateUser] upload avatar OK!!!\n");
		ITandryHub* hub = GetHub();
		if (hub != nullptr)
			hub->reloadPage();
		break;
	}
	case tandry::KynoPlayerUser::FUNCTION_AWARD_TROPHY:
		KY_DEBUG_OUT("[FUNCTION_AWARD_TROPHY] OK!\n");
		break;
	case tandry::KynoPlayerUser::FUNCTION_GET_GAME_TROPHY_LIST:
		answerTrophyList(text, length);
		break;
	default:
		break;
	}
}

void TandryStateTANDRY::answerTrophyList(char* text, int length)
{
	KY_DEBUG_OUT("[TandryStateLogin] Get current game all trophy list OK!\n");
	int count = 0;
	TrophyInfo* list = processTrophyList(text, length, count);
	KY_DEBUG_OUT("[TandryStateLogin] trophy count %d!\n", count);
	BindTrophyAccount(m_user->getUserNumber());
	UploadTrophyData(list, count);
}

TrophyInfo* TandryStateTANDRY::processTrophyList(const char* text, int length, int& count)
{
	count = 0;
	if (text == nullptr || length <= 0 || text[0] == '\0')
		return nullptr;
	const std::string answer(text, strnlen(text, static_cast<std::size_t>(length)));
	int entries = 1;
	for (char c : answer)
		entries += c == '|';
	TrophyInfo* list = new TrophyInfo[static_cast<std::size_t>(entries)];
	for (int k = 0; k < entries; ++k)
	{
		char* field = nullptr;
		KY_API_PARSE_DATA_NEW(answer.c_str(), &field, k, '|');
		const std::string entry = field;
		delete[] field;
		list[k].id = KY_API_ATOI(trophyItem(entry, 0).c_str());
		list[k].text1 = KY_API_STRNEW(trophyItem(entry, 1).c_str());
		list[k].text2 = KY_API_STRNEW(trophyItem(entry, 2).c_str());
		list[k].value = KY_API_ATOI(trophyItem(entry, 3).c_str());
		list[k].text4 = KY_API_STRNEW(trophyItem(entry, 4).c_str());
	}
	count = entries;
	return list;
}

int TandryStateTANDRY::UploadTrophyData(TrophyInfo*& list, int count)
{
	KY_DEBUG_OUT("UploadTrophyData!\n");
	unsigned char* flags = m_user ? LoadTrophyData(m_user->getUserNumber()) : nullptr;
	if (flags == nullptr)
	{
		delete[] list;
		list = nullptr;
		return -1;
	}
	KY_DEBUG_OUT("UploadTrophyData! trophyCount %d\n", count);
	std::vector<int> ids;
	int sum = 0;
	for (int k = 0; k < count && k < TandryTrophyFile::kTrophyCount; ++k)
	{
		if (flags[k] == 1)
		{
			ids.push_back(list[k].id);
			sum += list[k].value;
		}
	}
	delete[] flags;
	delete[] list;
	list = nullptr;
	KY_DEBUG_OUT("UploadTrophyData! count  %d\n", static_cast<int>(ids.size()));
	if (ids.empty())
		return -1;
	KY_DEBUG_OUT("sendAwardTrophy! \n");
	m_user->sendAwardTrophy(ids.data(), static_cast<int>(ids.size()));
	return sum;
}
