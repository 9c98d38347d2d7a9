#include "Promotion/PromotionFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "TandryManager/client/KYDebugOut.h"

namespace tandry::promotion
{

bool fileExists(const std::string& path)
{
	struct stat info;
	return ::stat(path.c_str(), &info) == 0;
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t cap)
{
	out.clear();
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	char chunk[16384];
	bool ok = true;
	for (;;)
	{
		const ssize_t got = ::read(fd, chunk, sizeof(chunk));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
		{
			ok = got == 0;
			break;
		}
		if (out.size() + static_cast<std::size_t>(got) > cap)
		{
			ok = false;
			break;
		}
		out.append(chunk, static_cast<std::size_t>(got));
	}
	::close(fd);
	if (!ok)
		out.clear();
	return ok;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes)
{
	const std::string temporary = path + ".part";
	const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
	if (fd < 0)
		return false;
	std::size_t done = 0;
	bool ok = true;
	while (done < bytes.size())
	{
		const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
		if (wrote < 0 && errno == EINTR)
			continue;
		if (wrote <= 0)
		{
			ok = false;
			break;
		}
		done += static_cast<std::size_t>(wrote);
	}
	if (::close(fd) != 0)
		ok = false;
	if (ok && ::rename(temporary.c_str(), path.c_str()) != 0)
		ok = false;
	if (!ok)
		::unlink(temporary.c_str());
	return ok;
}

bool makeDir(const std::string& path)
{
	if (::mkdir(path.c_str(), 0755) == 0)
		return true;
	struct stat info;
	if (errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
		return true;
	KY_DEBUG_OUT("[promotion] a folder could not be created\n");
	return false;
}

bool copyFileAtomic(const std::string& from, const std::string& to)
{
	std::string bytes;
	// The page files are small; a file past this is not one of them.
	constexpr std::size_t kCopyCap = 64u << 20;
	return readWholeFile(from, bytes, kCopyCap) && writeFileAtomic(to, bytes);
}

int copyPageFiles(const std::string& from, const std::string& to)
{
	DIR* folder = ::opendir(from.c_str());
	if (folder == nullptr)
		return 0;
	int copied = 0;
	while (const dirent* entry = ::readdir(folder))
	{
		const std::string name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		const std::string source = from + "/" + name;
		const std::string target = to + "/" + name;
		struct stat info;
		if (::lstat(source.c_str(), &info) != 0)
			continue;
		if (S_ISDIR(info.st_mode))
		{
			if ((source + "/").find("/RES/") != std::string::npos)
				continue;
			if (makeDir(target))
				copied += copyPageFiles(source, target);
		}
		else if (S_ISREG(info.st_mode) && source.find("/RES/") == std::string::npos && !fileExists(target))
		{
			if (copyFileAtomic(source, target))
				++copied;
		}
	}
	::closedir(folder);
	return copied;
}

} // namespace tandry::promotion
