#ifndef CORE_PLATFORMBRIDGE_H
#define CORE_PLATFORMBRIDGE_H

#include <vector>

// What the game asks of the platform side outside drawing. Main thread unless said otherwise.

//! Asks the platform to open a URL (UTF-8).
void OpenURL(const char* utf8);
void HideStatusBar();
//! Shows the status bar, then as SetStatusBarOrientation.
void ShowStatusBar(bool orientation3);
//! Status-bar orientation 3 (landscape right) when true, else 4 (landscape left), not animated.
void SetStatusBarOrientation(bool orientation3);
//! Builds and requests the share link for the language index (through the game's delegate).
void RequestShareLink(int language);
//! The online-service view is up, or was closed by an activation that will reopen it.
bool IsOnlineViewUp();
void NotifyTrophy(int trophy);
//! Opens the online-service hub with the language; may be called from any thread.
void StartTandryOnMainThread(int language);
//! True without a promotion controller, else its activity-done answer (the delegate's real
//! controller, or the bridge's record without a promotion base).
bool IsPromotionDone();
//! True when the promotion view has no window.
bool IsPromotionViewClosed();
//! Opens the promotion view with the language; may be called from any thread.
void StartZeboOnMainThread(int language);
//! The promotion service's start-up report: recorded by the bridge, and sent on a thread of its
//! own when the host names a promotion base.
void SendGameInfo(int language, const char* version);

//! The codes of the preferred languages, in order; each text is a new block of its length plus
//! one. The list and the texts belong to the caller (FreePreferredLanguages).
std::vector<char*> GetPreferredLanguages();
void FreePreferredLanguages(std::vector<char*>& languages);

#endif
