#ifndef TANDRY_PROMOTION_SENDINFOINTERFACE_H
#define TANDRY_PROMOTION_SENDINFOINTERFACE_H

#include <string>

#include "Promotion/STandryPromotionSettings.h"

//! The start-up report: once per launch the game tells the promotion service that it runs, with
//! one GET carrying the game, the device, the language, the versions and the install date kept
//! in "dateI" of the documents folder. Fire and forget, on a thread of its own; the answer is
//! thrown away and nothing is retried. The report thread is joined by the next report, by
//! waitForReport and at the process's end.
class sendInfoInterface
{
public:
	//! The hosts and product code reports go to (the defaults until a host sets others).
	static void setSettings(const STandryPromotionSettings& settings);

	//! Main thread: builds the report's address from the promotion language index (0 to 5; another
	//! gives "EN") and the game's version text, keeps it and starts the thread running sendInfo.
	static void ZEBOSendGameInfo(int language, const char* gameVersion);
	//! The report thread's body: fetches the kept address and forgets it.
	static void sendInfo();
	//! Waits for a report in flight (the end and the shut-down of its host).
	static void waitForReport();

	//! The install date of this device: "dateI"'s content, or now (written to it) on the first
	//! report; empty when the file cannot be read.
	static std::string installDate();

	sendInfoInterface() = delete;
};

#endif
