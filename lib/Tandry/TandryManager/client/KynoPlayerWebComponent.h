#ifndef TANDRY_CLIENT_KYNOPLAYERWEBCOMPONENT_H
#define TANDRY_CLIENT_KYNOPLAYERWEBCOMPONENT_H

#include "TandryManager/client/KynoPlayerComponent.h"

namespace tandry
{

class KynoPlayerHttp;
struct KynoPlayerConfig;

//! Carries one request at a time from a request text to an answer: reads "oconf.bar" at
//! construction, packs the text into the form value "b", sends it by GET or POST, steps the
//! socket once per Update, gives up after 18000 ms, splits the answer into '|' tokens (kind "f"
//! or "g", function number, "r", status "s" or "e", payload) and tells the observer. A new send
//! replaces a request in flight.
class KynoPlayerWebComponent : public KynoPlayerComponent
{
public:
	//! Milliseconds a request may take from its send to its complete answer.
	static constexpr int kRequestTimeoutMs = 18000;

	//! Reads the configuration (LoadConfig) and makes the HTTP object.
	KynoPlayerWebComponent();
	~KynoPlayerWebComponent() override;

	//! One step of the request in flight (nothing when none is).
	void Update() override;
	//! Sends a request text by GET, a '|' appended when it does not end in one. 1, or 0 when
	//! the request was refused (too long; the observer has been told, code -100).
	virtual int SendByGet(char* text);
	//! Sends a request text by POST. 1.
	virtual int SendByPost(char* text);
	//! Ends the request in flight without telling the observer.
	virtual void Cancel();
	//! Reads the answer's first four tokens and dispatches it.
	virtual void OnUpdateParse();
	//! Tells the observer of the success, with the payload after "s|".
	virtual void OnUpdateSuccess(int functionId);
	//! Tells the observer of the failure, with the code that follows "e|".
	virtual void OnUpdateFailure(int functionId);

	//! Reads "oconf.bar" from the resource folder; 1 when read, 0 when missing.
	int LoadConfig();

	//! number for 'f', number + 500 for 'g', -1 for another kind.
	static int GetFunctionID(char kind, int number);

	//! Copies the characters from the cursor up to the next '|' (or the end) into token (cut to
	//! size - 1), moves the cursor past that '|'; answers token.
	char* GetNextResponseToken(char* token, int size);
	//! Whether the next token (taken) equals text.
	bool IsNextResponseStringToken(const char* text);
	//! The next token (taken) as a decimal int.
	int GetNextResponseIntToken();

	//! 1 while a request is in flight.
	bool IsRequestInFlight() const { return Enabled != 0; }
	//! Function number of the request in flight or of the last one sent; -1 after Cancel.
	int GetFunctionId() const { return FunctionId; }

	const char* GetHost() const { return Host; }
	const char* GetPath() const { return Path; }
	const char* GetURL() const { return Url; }
	const char* GetPHPVersion() const { return PhpVersion; }
	const char* GetGameVersion() const { return GameVersion; }
	KynoPlayerHttp* GetHttp() { return Http; }

protected:
	//! Tells the observer that a request was refused before sending (code -100).
	void ReportRefused(int functionId);

	char* Host;
	char* Path;
	char* PhpVersion;
	char* Url;
	char* GameVersion;
	KynoPlayerHttp* Http;
	char* Cursor;                  // read position in the HTTP object's response
	unsigned char Enabled;
	int SendTime;
	int FunctionId;

private:
	void applyConfig(const KynoPlayerConfig& config);
	//! Marks the request in flight and hands the body to the HTTP object.
	int send(const char* text, bool post);
};

} // namespace tandry

#endif
