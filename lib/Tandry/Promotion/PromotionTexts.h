#ifndef TANDRY_PROMOTION_PROMOTIONTEXTS_H
#define TANDRY_PROMOTION_PROMOTIONTEXTS_H

namespace tandry::promotion
{

//! Number of promotion languages, in the order EN, FR, DE, IT, SP, JP.
constexpr int kPromotionLanguageCount = 6;

extern const char* const TXT_UPDATING_LIST[kPromotionLanguageCount];    // the update overlay's label
extern const char* const TXT_NO_NETWORK_LIST[kPromotionLanguageCount];  // the network alert's message
extern const char* const TXT_OK_LIST[kPromotionLanguageCount];          // the network alert's button

//! The table's entry for the language; an index outside 0 to 5 reads English.
const char* promotionText(const char* const (&table)[kPromotionLanguageCount], int language);

} // namespace tandry::promotion

#endif
