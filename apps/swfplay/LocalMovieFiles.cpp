#include "LocalMovieFiles.h"

#include <cerrno>
#include <cstdint>
#include <deque>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vecta/qs_file.h"

namespace
{

// Memory files point into these bytes, so they live as long as the program.
std::deque<std::vector<std::uint8_t>>& loadedFiles()
{
	static std::deque<std::vector<std::uint8_t>> s_files;
	return s_files;
}

// The whole of a regular file, read with plain system calls: a folder, a device or a pipe is
// refused (a pipe is opened without waiting for a writer), and a read error is a failure, never
// an exception.
bool readRegularFile(const char* path, std::vector<std::uint8_t>* bytes)
{
	const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct stat status;
	bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
			  status.st_size < 0x7FFFFFFF;
	if (ok)
	{
		bytes->resize(static_cast<std::size_t>(status.st_size));
		std::size_t done = 0;
		while (done < bytes->size())
		{
			const ssize_t got = ::read(fd, bytes->data() + done, bytes->size() - done);
			if (got < 0 && errno == EINTR)
				continue;
			if (got <= 0)
				break;
			done += static_cast<std::size_t>(got);
		}
		ok = done == bytes->size();
	}
	::close(fd);
	return ok;
}

} // namespace

vecta::qs_file* openLocalMovieFile(const char* path)
{
	if (!path || !*path)
		return nullptr;
	std::vector<std::uint8_t> bytes;
	if (!readRegularFile(path, &bytes))
		return nullptr;
	loadedFiles().push_back(std::move(bytes));
	const std::vector<std::uint8_t>& kept = loadedFiles().back();
	return vecta::get_memory_file(kept.data(), static_cast<int>(kept.size()));
}
