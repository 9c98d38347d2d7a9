// The user component's answer parsers: each reads one payload into the user record. Texts are
// cut to their field's width minus 1; missing fields give empty texts and 0.
#include "TandryManager/client/KynoPlayerUser.h"

#include <cstring>

#include "TandryManager/client/KYApiStrings.h"

namespace tandry
{

namespace
{
// Widths count a terminating zero, so a width of 16 keeps at most 15 characters.
constexpr std::size_t kNumberWidth = 16;
constexpr std::size_t kTextWidth = 128;
constexpr std::size_t kShortAvatarWidth = 64;
constexpr std::size_t kIconCodeWidth = 8;
constexpr std::size_t kFailureDetailWidth = 17;

//! Field n of text (whole).
std::string answerField(const char* text, int n, char separator = '|')
{
	// The parse call allocates the field; it is copied into a string and freed here, so callers
	// own nothing.
	char* field = nullptr;
	KY_API_PARSE_DATA_NEW(text, &field, n, separator);
	std::string value = field;
	delete[] field;
	return value;
}

// The width must be at least 1: with 0 the subtraction would wrap round and nothing would be cut.
std::string cutToWidth(const std::string& text, std::size_t width) { return text.substr(0, width - 1); }

int answerNumber(const std::string& text) { return KY_API_ATOI(text.c_str()); }

bool isEmptyPayload(const char* payload) { return payload == nullptr || payload[0] == '\0'; }

// Counts separators, not fields: "a|b|c" gives 2, so callers add 1 to get the number of fields.
int separatorCount(const char* text, char separator)
{
	int count = 0;
	for (; *text != '\0'; ++text)
		count += *text == separator;
	return count;
}

//! An id that begins with 's' gets "-" and its suffix, and its ':' become '@'.
std::string withAvatarIdRule(std::string id, const std::string& suffix, std::size_t width)
{
	// Id "s1:2" with suffix "x" becomes "s1@2-x". The colons are replaced after joining, so those
	// in the suffix change too, and the cut comes last, so a long id can lose part of its suffix.
	// Other ids are just cut.
	if (!id.empty() && id[0] == 's')
	{
		id += "-";
		id += suffix;
		for (char& c : id)
			if (c == ':')
				c = '@';
	}
	return cutToWidth(id, width);
}

//! One '^'-separated list entry: first text, second text, number.
KynoPlayerUser::SListEntry listEntry(const std::string& field)
{
	// "ab^cd^7" gives the texts "ab" and "cd" and the number 7.
	KynoPlayerUser::SListEntry entry;
	entry.first = cutToWidth(answerField(field.c_str(), 0, '^'), kTextWidth);
	entry.second = cutToWidth(answerField(field.c_str(), 1, '^'), kTextWidth);
	entry.number = answerNumber(answerField(field.c_str(), 2, '^'));
	return entry;
}
} // namespace

// Besides finding the start, this stores the other user's number, so calling it changes the
// record. Without the prefix OtherUserNumber stays as it was; OnUpdateSuccess clears it
// beforehand. Callers first rule out a null or empty payload.
int KynoPlayerUser::valueStart(const char* payload)
{
	if (answerField(payload, 0) != "n")
		return 0;
	OtherUserNumber = cutToWidth(answerField(payload, 1), kNumberWidth);
	return 2;
}

const std::string& KynoPlayerUser::profileText(int value) const
{
	// The method returns a reference, so the empty text for unknown values must outlive the call;
	// hence static.
	static const std::string kNone;
	switch (value)
	{
	case 2: return ProfileText2;
	case 3: return ProfileText3;
	case 5: return ProfileText5;
	case 9: return ProfileText9;
	case 10: return ProfileText10;
	case 12: return ProfileText12;
	default: return kNone;
	}
}

// Also resets the avatar and the reputation, which answers 70 and 67 fill as well. OtherUserNumber
// is not part of this group.
void KynoPlayerUser::clearUserInformation()
{
	UserNumber.clear();
	ProfileText2.clear();
	ProfileText3.clear();
	ProfileFlag4 = false;
	ProfileText5.clear();
	AvatarId.clear();
	AvatarSuffix.clear();
	Reputation = 0.0;
	ProfileText9.clear();
	ProfileText10.clear();
	ProfileFlag11 = false;
	ProfileText12.clear();
	ProfileNumber13 = 0;
	ProfileNumber14 = 0;
}

// -1 marks that no state entry has been read, which keeps it apart from an entry whose number is
// 0.
void KynoPlayerUser::clearUserState()
{
	StateFirst.clear();
	StateSecond.clear();
	StateNumber = -1;
	StateActive = false;
}

void KynoPlayerUser::clearUserAvatarList() { AvatarList.clear(); }

void KynoPlayerUser::clearUserGameList() { GameList.clear(); }

void KynoPlayerUser::processUserInformation(const char* payload)
{
	clearUserInformation();
	if (isEmptyPayload(payload))
		return;
	// Without a prefix v is 0, and values 1, 2 and 3 are fields 1, 3 and 5. After "n|42|" v is 2
	// and they move to fields 3, 5 and 7.
	const int v = valueStart(payload);
	// Keys and values alternate: value k is field v + 2k - 1.
	auto value = [&](int k) { return answerField(payload, v + 2 * k - 1); };
	UserNumber = cutToWidth(value(1), kNumberWidth);
	ProfileText2 = cutToWidth(value(2), kNumberWidth);
	ProfileText3 = cutToWidth(value(3), kTextWidth);
	ProfileFlag4 = answerNumber(value(4)) != 0;
	ProfileText5 = cutToWidth(value(5), kTextWidth);
	// The id is held back uncut, because the avatar rule needs the suffix, which comes one value
	// later.
	const std::string avatarId = value(6);
	AvatarSuffix = cutToWidth(value(7), kTextWidth);
	Reputation = answerNumber(value(8));
	ProfileText9 = cutToWidth(value(9), kTextWidth);
	ProfileText10 = cutToWidth(value(10), kTextWidth);
	ProfileFlag11 = answerNumber(value(11)) != 0;
	ProfileText12 = cutToWidth(value(12), kTextWidth);
	ProfileNumber13 = answerNumber(value(13));
	ProfileNumber14 = answerNumber(value(14));
	AvatarId = withAvatarIdRule(avatarId, AvatarSuffix, kTextWidth);
}

// "t|0|a|ab^cd^7" makes the state active with the texts "ab" and "cd" and the number 7. "t|1"
// leaves it inactive, with the entry fields at their cleared values. A payload that doesn't start
// with "t" after the optional prefix leaves the whole state cleared.
void KynoPlayerUser::processUserState(const char* payload)
{
	clearUserState();
	if (isEmptyPayload(payload))
		return;
	const int v = valueStart(payload);
	if (answerField(payload, v) != "t")
		return;
	StateActive = answerNumber(answerField(payload, v + 1)) != 1;
	if (!StateActive || answerField(payload, v + 2) != "a")
		return;
	const SListEntry entry = listEntry(answerField(payload, v + 3));
	StateFirst = entry.first;
	StateSecond = entry.second;
	StateNumber = entry.number;
}

// The new answer replaces the list and is never added to it; an empty payload leaves it empty.
void KynoPlayerUser::processUserGameList(const char* payload)
{
	clearUserGameList();
	if (isEmptyPayload(payload))
		return;
	const int v = valueStart(payload);
	const int count = separatorCount(payload, '|') + 1 - (v == 2 ? 1 : 0);
	for (int e = 0; e < count; ++e)
		GameList.push_back(listEntry(answerField(payload, v + e)));
}

// Unlike the game list, this answer is read from field 0 without looking for an "n" prefix. In an
// entry the first text is the avatar id and the second its suffix, so the id rule is applied to
// each.
void KynoPlayerUser::processUserAvatarList(const char* payload)
{
	clearUserAvatarList();
	if (isEmptyPayload(payload))
		return;
	const int count = separatorCount(payload, '|') + 1;
	for (int e = 0; e < count; ++e)
	{
		SListEntry entry = listEntry(answerField(payload, e));
		entry.first = withAvatarIdRule(entry.first, entry.second, kTextWidth);
		AvatarList.push_back(entry);
	}
}

// Fills one of two avatars: with the "n" prefix the other user's, without it the user's own. An
// empty payload clears only the user's own.
void KynoPlayerUser::processUserAvatar(const char* payload)
{
	if (isEmptyPayload(payload))
	{
		AvatarId.clear();
		AvatarSuffix.clear();
		return;
	}
	// The prefix shifts the values by two fields: id and suffix are fields 3 and 5 here, but 1 and
	// 3 below. The suffix is read first because the id rule needs it.
	if (valueStart(payload) == 2)
	{
		OtherAvatarSuffix = cutToWidth(answerField(payload, 5), kShortAvatarWidth);
		OtherAvatarId = withAvatarIdRule(answerField(payload, 3), OtherAvatarSuffix, kShortAvatarWidth);
		return;
	}
	AvatarSuffix = cutToWidth(answerField(payload, 3), kShortAvatarWidth);
	AvatarId = withAvatarIdRule(answerField(payload, 1), AvatarSuffix, kShortAvatarWidth);
}

void KynoPlayerUser::processUserData(const char* payload)
{
	StoredData.clear();
	if (isEmptyPayload(payload))
		return;
	// Stored data is kept at full length, unlike the texts cut to a width.
	StoredData = answerField(payload, valueStart(payload));
}

void KynoPlayerUser::processUserReputation(const char* payload)
{
	Reputation = 0.0;
	ReputationNumber1 = 0;
	ReputationNumber2 = 0;
	if (isEmptyPayload(payload))
		return;
	// One field holds all three values, separated by commas: "4.5,10,2" gives reputation 4.5 and
	// the numbers 10 and 2.
	const std::string items = answerField(payload, valueStart(payload));
	Reputation = KY_API_ATOF(answerField(items.c_str(), 0, ',').c_str());
	ReputationNumber1 = answerNumber(answerField(items.c_str(), 1, ','));
	ReputationNumber2 = answerNumber(answerField(items.c_str(), 2, ','));
}

void KynoPlayerUser::processUserBestScore(const char* payload)
{
	// -1 stands for no answer, so that a real score of 0 can be told apart.
	BestScore = -1;
	if (!isEmptyPayload(payload))
		BestScore = answerNumber(answerField(payload, valueStart(payload)));
}

void KynoPlayerUser::processUserTrophy(const char* payload)
{
	TrophyValue = 0;
	if (!isEmptyPayload(payload))
		TrophyValue = answerNumber(answerField(payload, valueStart(payload)));
}

void KynoPlayerUser::processUserGameIcon(const char* payload)
{
	GameIcon.clear();
	GameIconCode.clear();
	GameIconNumber = 0;
	if (isEmptyPayload(payload))
		return;
	// Values sit at the odd fields 1, 3 and 5, with no "n" prefix looked for. The icon text is
	// kept whole; the code is cut to 7 characters.
	GameIcon = answerField(payload, 1);
	GameIconCode = cutToWidth(answerField(payload, 3), kIconCodeWidth);
	GameIconNumber = answerNumber(answerField(payload, 5));
}

void KynoPlayerUser::processUserAttention(const char* payload)
{
	// The payload is kept unparsed, separators included.
	Attention = isEmptyPayload(payload) ? std::string() : std::string(payload);
}

void KynoPlayerUser::OnUpdateSuccess(int functionId)
{
	switch (functionId)
	{
	// The parsers of these answers can meet an "n" prefix, except that of 81 and the rest when the
	// payload is empty. Clearing first keeps a number from an earlier answer from being taken for
	// this one's.
	case 63: case 64: case 65: case 67: case 69: case 70: case 79: case 81:
		OtherUserNumber.clear();
		break;
	default:
		break;
	}
	// The base has already read past the status, so the cursor stands at the payload. The parsers
	// read from this pointer without moving the cursor, which leaves the whole payload for the
	// base.
	const char* payload = Cursor;
	switch (functionId)
	{
	case 53:
		// Replaces this one profile text and leaves the rest of the record alone.
		ProfileText5 = cutToWidth(answerField(payload, 1), kTextWidth);
		break;
	case 63: processUserGameList(payload); break;
	case 64: processUserState(payload); break;
	case 65: processUserData(payload); break;
	case 67: processUserReputation(payload); break;
	case 69: processUserBestScore(payload); break;
	case 70: processUserAvatar(payload); break;
	case 79: processUserTrophy(payload); break;
	case 81: processUserInformation(payload); break;
	case 90: processUserGameIcon(payload); break;
	case 99: processUserAttention(payload); break;
	case 103: processUserAvatarList(payload); break;
	default: break;
	}
	// Comes last, so that the record is already up to date when the observer is called and reads
	// it.
	KynoPlayerWebComponent::OnUpdateSuccess(functionId);
}

void KynoPlayerUser::OnUpdateFailure(int functionId)
{
	// Only a look ahead: the base reads the code itself.
	char* const start = Cursor;
	const int code = GetNextResponseIntToken();
	// For "48|u|ab" in answer to function 11, the detail becomes "ab", cut to 16 characters. The
	// order of the conditions matters: the string check consumes a token, so it runs only once
	// function and code match.
	if (functionId == 11 && code == 48 && IsNextResponseStringToken("u"))
	{
		char detail[kFailureDetailWidth];
		FailureDetail = GetNextResponseToken(detail, sizeof(detail));
	}
	// Without this rewind the base would read the token after the code as the code.
	Cursor = start;
	KynoPlayerWebComponent::OnUpdateFailure(functionId);
}

} // namespace tandry
