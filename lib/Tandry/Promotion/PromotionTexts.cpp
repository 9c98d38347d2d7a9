#include "Promotion/PromotionTexts.h"

namespace tandry::promotion
{

const char* const TXT_UPDATING_LIST[kPromotionLanguageCount] = {
	"Updating, please wait...",
	"Mise à jour, veuillez patienter...",
	"Aktualisiert, bitte warten...",
	"Aggiornamento in corso, attendi...",
	"Actualizando, por favor espera...",
	"更新中です。しばらくお待ちください。",
};

const char* const TXT_NO_NETWORK_LIST[kPromotionLanguageCount] = {
	"Cannot connect to server. No network found. Please try again later.",
	"Impossible de se connecter au serveur. Aucun réseau trouvé. Veuillez réessayer plus tard.",
	"Verbindung zum Server konnte nicht hergestellt werden. Kein Netzwerk gefunden. Versuche es bitte später noch einmal.",
	"Impossibile connettersi al server. Rete non trovata. Si prega di riprovare più tardi.",
	"No se puede conectar con el servidor. No se encuentra ninguna red de conexión. Por favor, inténtalo más tarde.",
	"サーバーに接続できません。ネットワークが見つかりません。のちほどもう一度お試しください。",
};

const char* const TXT_OK_LIST[kPromotionLanguageCount] = {"OK", "OK", "OK", "OK", "Acep.", "OK"};

const char* promotionText(const char* const (&table)[kPromotionLanguageCount], int language)
{
	return table[language >= 0 && language < kPromotionLanguageCount ? language : 0];
}

} // namespace tandry::promotion
