#ifndef TANDRY_HUB_TANDRYHUBTEXTS_H
#define TANDRY_HUB_TANDRYHUBTEXTS_H

namespace tandry
{

//! Number of hub languages, in the order EN, FR, DE, IT, SP, JP, KR, CN.
constexpr int kHubLanguageCount = 8;

//! The hub's texts by hub language index (_gamelanguage).
extern const char* const TXT_TANDRY_LANGUAGES[kHubLanguageCount];   // query value "lg"
extern const char* const TXT_LANGUAGE_LIST[kHubLanguageCount];      // the launcher's button titles
extern const char* const TXT_TANDRY_NET_ERROR[kHubLanguageCount];   // no-connection alert
extern const char* const TXT_TANDRY_OK[kHubLanguageCount];          // alert button
extern const char* const TXT_PAGE_TITLE[kHubLanguageCount];         // header title
extern const char* const TXT_FOOTER_HOME[kHubLanguageCount];
extern const char* const TXT_FOOTER_INBOX[kHubLanguageCount];
extern const char* const TXT_FOOTER_FRIENDS[kHubLanguageCount];
extern const char* const TXT_FOOTER_GAMES[kHubLanguageCount];
extern const char* const TXT_EDIT[kHubLanguageCount];
extern const char* const TXT_NO_CAMERA[kHubLanguageCount];          // the avatar chooser without a camera
// The friend interaction screen.
extern const char* const TXT_RECOMMEND_VIA[kHubLanguageCount];   // the recommend sheet's title
extern const char* const TXT_EMAIL[kHubLanguageCount];
extern const char* const TXT_INTERACT[kHubLanguageCount];   // the friend sheet's title
extern const char* const TXT_CHALLENGE[kHubLanguageCount];
extern const char* const TXT_SEND_MESSAGE[kHubLanguageCount];
extern const char* const TXT_COMPARE_GAMES[kHubLanguageCount];
extern const char* const TXT_RATE[kHubLanguageCount];
extern const char* const TXT_DELETE_FRIEND[kHubLanguageCount];
extern const char* const TXT_ADD_FRIEND[kHubLanguageCount];
extern const char* const TXT_RATE_UP[kHubLanguageCount];   // the rating alert
extern const char* const TXT_RATE_DOWN[kHubLanguageCount];
extern const char* const TXT_TANDRY_CANCEL[kHubLanguageCount];   // the last button of sheets and alerts
// The composers.
extern const char* const TXT_NEW_MESSAGE[kHubLanguageCount];        // their title
extern const char* const TXT_CHOOSE_MAIL[kHubLanguageCount];        // the mail composer's title while picking
extern const char* const TXT_SEND[kHubLanguageCount];
extern const char* const TXT_DONE[kHubLanguageCount];
extern const char* const TXT_NO_RECIEPIENTS[kHubLanguageCount];
extern const char* const TXT_EMPTY_MESSAGE[kHubLanguageCount];

//! The table's entry for the hub language; an index outside 0 to 7 reads entry 0 (English), so a
//! host that passes a wrong index gets English texts instead of reading past the table.
const char* hubText(const char* const (&table)[kHubLanguageCount]);

} // namespace tandry

#endif
