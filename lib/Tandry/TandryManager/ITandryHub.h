#ifndef TANDRY_ITANDRYHUB_H
#define TANDRY_ITANDRYHUB_H

//! What the online client asks of the hub screen. The client calls it from its worker thread;
//! the hub shows alerts and reloads on the main thread without making the caller wait, so the
//! worker never waits on the screen.
class ITandryHub
{
public:
	virtual ~ITandryHub() = default;

	//! Shows an alert with the message ("Download done", "No file to upload", ...).
	virtual void startAlert(const char* message) = 0;
	//! Reloads the page on screen.
	virtual void reloadPage() = 0;
	//! The chosen avatar picture as PNG bytes: a new array (new[]; the client frees it) and its
	//! length, or null. Called after the avatar job was seen; the picture was set before the job
	//! and does not change while it is pending.
	virtual unsigned char* avatarPNG(int& length) = 0;
};

#endif
