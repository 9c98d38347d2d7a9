#ifndef TANDRY_TANDRYPROFILEFILE_H
#define TANDRY_TANDRYPROFILEFILE_H

//! "profile.sav", the remembered login: 64 bytes, "_Tandry_Profile_Head_V_0.0.0.1" and its zero,
//! the remember byte, the user name (16 bytes, zero-padded) and 16 zero bytes. The password lives
//! only in the platform's credential store, under kCredentialService and the user name; a
//! password that an old file still holds in its last 16 bytes is never used and is wiped.
//! A name or password that does not fit is refused, never cut, so a remembered login is always
//! the one the user gave. Main thread only.
class TandryProfileFile
{
public:
	static constexpr int kFileSize = 64;
	static constexpr int kHeaderSize = 31;
	static constexpr int kRememberOffset = 31;
	static constexpr int kNameOffset = 32;
	static constexpr int kNameSize = 16;
	static constexpr int kPasswordOffset = 48;
	static constexpr const char* kCredentialService = "Tandry online service";

	//! Writes the profile; the password goes to the credential store when remember is set (any
	//! stored one for that user is removed otherwise). 1, or 0 when the file cannot be created
	//! or the name is longer than 16 bytes (nothing written).
	static int Save(bool remember, const char* userName, const char* password);

	//! Fills the two buffers (zeroed first) with the name and, when the remember flag is 1, the
	//! password from the credential store; 1 when a valid profile was read. 0 for a null buffer or
	//! a size of 0, a missing file, one not longer than 31 bytes, a bad header (buffers
	//! untouched), or a name or password longer than its buffer holds (buffers left empty).
	static int Read(char* userName, int userNameSize, char* password, int passwordSize);
};

#endif
