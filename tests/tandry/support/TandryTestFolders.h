#ifndef KESTRANE_TESTS_TANDRY_TANDRYTESTFOLDERS_H
#define KESTRANE_TESTS_TANDRY_TANDRYTESTFOLDERS_H

#include <string>

#include "fixtures/TempDir.h"
#include "brix/Fs.h"

//! A bundle folder and a documents folder under a fresh temporary folder, made the framework's
//! data and home folders, and the client's folders set up from them.
class TandryTestFolders
{
public:
	TandryTestFolders();

	//! Writes "oconf.bar" into the bundle.
	void writeConfig(const std::string& text) const;
	//! The configuration of a service at 127.0.0.1:port (VRN 1234, PHP version 2).
	void writeLoopbackConfig(int port) const;

	std::string bundle() const { return Root.file("bundle"); }
	std::string documents() const { return Root.file("Documents"); }
	//! A file of the documents folder: its bytes, or empty.
	std::string readDocument(const std::string& name) const { return Root.read("Documents/" + name); }
	bool writeDocument(const std::string& name, const std::string& bytes) const { return Root.write("Documents/" + name, bytes); }
	bool hasDocument(const std::string& name) const { return Root.exists("Documents/" + name); }

private:
	TempDir Root;
	brix::Fs Folders;
};

#endif
