#ifndef TANDRY_HUB_TANDRYHUBSENDER_H
#define TANDRY_HUB_TANDRYHUBSENDER_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "hosthttp/HostUrlRequest.h"

//! Sends the composers' posts in the background and hands the answer back on the main loop: at
//! most kMaxAnswerBytes of it (the rest is read and dropped), and only while the sender lives, so
//! a screen that goes before its answer is never called. A failed request calls nothing.
class TandryHubSender
{
public:
	static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
	typedef std::function<void(const std::string& answer)> Done;

	TandryHubSender() : Alive(std::make_shared<char>(0)) {}
	TandryHubSender(const TandryHubSender&) = delete;
	TandryHubSender& operator=(const TandryHubSender&) = delete;

	void send(const host::SHostUrlRequest& request, Done done);

	//! Bytes of the answers' ends dropped at the cap so far.
	std::size_t droppedBytes() const { return Dropped; }

private:
	std::shared_ptr<char> Alive;
	std::size_t Dropped = 0;
};

#endif
