#include "Hub/TandryHubTexts.h"

#include "Hub/tandryViewController.h"

namespace tandry
{

const char* const TXT_TANDRY_LANGUAGES[kHubLanguageCount] = {"EN", "FR", "DE", "IT", "SP", "JP", "KR", "CN"};
const char* const TXT_LANGUAGE_LIST[kHubLanguageCount] = {"EN", "FR", "DE", "IT", "SP", "JP", "KR", "CN"};

const char* const TXT_TANDRY_NET_ERROR[kHubLanguageCount] = {
	"No internet connection available. Please make sure your device is connected to the internet.",
	"Aucune connexion Internet disponible. Veuillez vous assurer que votre appareil est connecté à Internet",
	"Keine Internetverbindung verfügbar. Versichere dich bitte, dass dein Gerät mit dem Internet verbunden ist.",
	"Connessione internet non disponibile. Assicurati che il tuo dispositivo sia connesso a internet.",
	"No hay ninguna conexión a internet disponible. Por favor, asegúrate de que tu dispositivo esté conectado a internet.",
	"インターネット接続を利用できません\nデバイスがインターネットに接続されているかご確認ください",
	"인터넷에 연결되어 있지 않습니다. 장치가 인터넷에 연결되어 있는지 확인하세요.",
	"无网络连接。请确认您的设备已经连入网络。",
};

const char* const TXT_TANDRY_OK[kHubLanguageCount] = {"OK", "OK", "OK", "OK", "Acep.", "OK", "OK", "OK"};

const char* const TXT_PAGE_TITLE[kHubLanguageCount] = {"Orvalis TANDRY!", "Orvalis TANDRY!", "Orvalis TANDRY!", "Orvalis TANDRY!",
													   "Orvalis TANDRY!", "Orvalis TANDRY!", "Orvalis TANDRY!", "Orvalis TANDRY!"};

const char* const TXT_FOOTER_HOME[kHubLanguageCount] = {"Home", "Accueil", "Home", "Home", "Inicio", "ホーム", "홈", "首页"};
const char* const TXT_FOOTER_INBOX[kHubLanguageCount] = {"Inbox", "Messagerie", "Inbox", "Messaggi", "Mensajes", "メール", "받은 편지함", "邮件"};
const char* const TXT_FOOTER_FRIENDS[kHubLanguageCount] = {"Friends", "Amis", "Freunde", "Amici", "Amigos", "フレンド", "친구", "好友"};
const char* const TXT_FOOTER_GAMES[kHubLanguageCount] = {"Games", "Jeux", "Spiele", "Giochi", "Juegos", "ゲーム", "게임", "游戏"};
const char* const TXT_EDIT[kHubLanguageCount] = {"Edit", "Modifier", "Bearbeiten", "Modifica", "Editar", "編集", "편집", "编辑"};

const char* const TXT_NO_CAMERA[kHubLanguageCount] = {"Your device does not have a Camera",
													   "Votre appareil n'est pas équipé d'un appareil photo.",
													   "Dein Gerät hat keine Kamera.",
													   "Il tuo dispositivo non dispone di una fotocamera",
													   "Tu dispositivo no tiene cámara.",
													   "お持ちのデバイスにはカメラが搭載されていません",
													   "귀하의 장치에는 카메라가 없습니다.",
													   "你的装置缺少摄像头"};

const char* hubText(const char* const (&table)[kHubLanguageCount])
{
	const int index = _gamelanguage >= 0 && _gamelanguage < kHubLanguageCount ? _gamelanguage : 0;
	return table[index];
}

} // namespace tandry
