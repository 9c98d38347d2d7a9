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

	//! A plain PNG picture of that size among the application's resources (or in the documents folder).
	bool writePicture(const std::string& name, int width, int height, bool inDocuments = false) const;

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
