#ifndef KESTRANE_TESTS_TANDRY_TESTCERTIFICATES_H
#define KESTRANE_TESTS_TANDRY_TESTCERTIFICATES_H

#include <string>

#include <gtest/gtest.h>

#include "fixtures/TempDir.h"

//! Certificates for the loopback HTTPS server, made with `openssl req` and `openssl x509` when the
//! test runs: a CA, and server certificates (each with its key) that the client must take or refuse.
class TestCertificates
{
public:
	enum E_SERVER
	{
		ES_GOOD,        // signed by the CA, for 127.0.0.1, valid now
		ES_EXPIRED,     // signed by the CA, for 127.0.0.1, expired yesterday
		ES_OTHER_HOST,  // signed by the CA, for another host
		ES_UNKNOWN_CA,  // for 127.0.0.1, signed by a CA the client was not given
		ES_COUNT
	};

	//! Makes every file; failure names the command that failed.
	::testing::AssertionResult make();

	//! The CA's certificate, for the client's extra-CA setting.
	std::string caFile() const { return Dir.file("ca.pem"); }
	std::string certificateFile(E_SERVER which) const;
	std::string keyFile(E_SERVER which) const;

private:
	TempDir Dir;
};

//! Sets the client's extra-CA variable for the scope (the game programs a test starts inherit it).
class ScopedExtraCa
{
public:
	explicit ScopedExtraCa(const std::string& file);
	~ScopedExtraCa();
	ScopedExtraCa(const ScopedExtraCa&) = delete;
	ScopedExtraCa& operator=(const ScopedExtraCa&) = delete;
};

#endif
