/*
 * Makes throwaway certificates with the openssl command line and points the HTTP client at an
 * extra CA through an environment variable. make() first creates two CAs, then for each server a
 * key, a signing request and a signed certificate, and stops at the first failure. The file names
 * come from one table, so the accessors find what make() wrote.
 */
#include "tandry/support/TestCertificates.h"

#include <cstdlib>

#include "hosthttp/HostHttpClient.h"

namespace
{
// Indexed by E_SERVER, so the order must follow the enum. The names serve as file names and as
// common names.
const char* const kServerNames[TestCertificates::ES_COUNT] = {"good", "expired", "otherhost", "unknownca"};

::testing::AssertionResult runCertificateCommand(const std::string& command)
{
	// The output is discarded, so the failure message carries the whole command for running it by
	// hand.
	if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
		return ::testing::AssertionFailure() << "failed: " << command;
	return ::testing::AssertionSuccess();
}
} // namespace

std::string TestCertificates::certificateFile(E_SERVER which) const { return Dir.file(std::string(kServerNames[which]) + ".pem"); }

std::string TestCertificates::keyFile(E_SERVER which) const { return Dir.file(std::string(kServerNames[which]) + ".key"); }

::testing::AssertionResult TestCertificates::make()
{
	// Opens a shell quote that each use closes after the file name: d + "ca" + ".pem'" gives one
	// quoted path.
	const std::string d = "'" + Dir.path() + "/";
	struct SServer
	{
		E_SERVER which;
		const char* ca;
		const char* subjectAltName;
		int days;
	};
	const SServer servers[] = {
		{ES_GOOD, "ca", "IP:127.0.0.1", 2},
		{ES_EXPIRED, "ca", "IP:127.0.0.1", -1},
		{ES_OTHER_HOST, "ca", "DNS:service.example", 2},
		{ES_UNKNOWN_CA, "otherca", "IP:127.0.0.1", 2},
	};
	for (const char* ca : {"ca", "otherca"})
	{
		const ::testing::AssertionResult made = runCertificateCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj '/CN=Kestrane test " +
			std::string(ca) + "' -keyout " + d + ca + ".key' -out " + d + ca + ".pem'");
		if (!made)
			return made;
	}
	for (const SServer& server : servers)
	{
		const std::string name = kServerNames[server.which];
		const std::string extension = d + name + ".ext'";
		if (!Dir.write(name + ".ext", std::string("subjectAltName=") + server.subjectAltName + "\n"))
			return ::testing::AssertionFailure() << "cannot write " << extension;
		::testing::AssertionResult made = runCertificateCommand("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=" + name + "' -keyout " + d + name +
			".key' -out " + d + name + ".csr'");
		// Runs only if the request was made, since it signs that file. Serial numbers are 100 plus
		// the enum value, so 100 to 103, distinct under each CA.
		if (made)
			made = runCertificateCommand("openssl x509 -req -in " + d + name + ".csr' -CA " + d + server.ca + ".pem' -CAkey " + d + server.ca +
				".key' -set_serial " + std::to_string(100 + server.which) + " -days " + std::to_string(server.days) + " -extfile " + extension +
				" -out " + d + name + ".pem'");
		if (!made)
			return made;
	}
	return ::testing::AssertionSuccess();
}

ScopedExtraCa::ScopedExtraCa(const std::string& file) { setenv(host::HostHttpClient::kExtraCaVariable, file.c_str(), 1); }

// Removes the variable instead of restoring an earlier value, so scopes must not be nested.
ScopedExtraCa::~ScopedExtraCa() { unsetenv(host::HostHttpClient::kExtraCaVariable); }
