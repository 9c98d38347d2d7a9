#ifndef TANDRY_CLIENT_KYNOPLAYERCOMPONENT_H
#define TANDRY_CLIENT_KYNOPLAYERCOMPONENT_H

namespace tandry
{

class KynoPlayerObserver;

//! A part of the client that talks to the service: its observer (not owned), the game identifier
//! ("VRN" of the configuration, 0 until configured) and the user's uid.
class KynoPlayerComponent
{
public:
	KynoPlayerComponent();
	//! Frees the uid.
	virtual ~KynoPlayerComponent();

	KynoPlayerComponent(const KynoPlayerComponent&) = delete;
	KynoPlayerComponent& operator=(const KynoPlayerComponent&) = delete;

	//! One step of the component's work.
	virtual void Update() = 0;

	void RegisterObserver(KynoPlayerObserver* observer) { Observer = observer; }
	KynoPlayerObserver* GetObserver() const { return Observer; }

	int GetVRN() const { return GameId; }

	//! Replaces the uid with a copy (null clears it); answers the copy.
	char* SetUID(const char* uid);
	//! The uid, or null when unset.
	const char* GetUID() const { return Uid; }

protected:
	KynoPlayerObserver* Observer;
	int GameId;
	char* Uid;
};

} // namespace tandry

#endif
