/*
 * Splits a zip into pairs of stored name and bytes, and builds a zip from such pairs. Splitting
 * sorts the entries by the position of their data before opening them, and building adds the pairs
 * in list order. A test can therefore split, change one pair and build again while the other
 * members keep their places.
 */
#include "lumora_scene/batching/ContainerMembers.h"

#include <algorithm>

#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"

namespace batchtest
{

Members containerMembers(const Bytes& archive)
{
	lumora::io::CMemoryReadFile file(const_cast<std::uint8_t*>(archive.data()), int(archive.size()), "container", false);
	lumora::io::CZipReader zip(&file, false, false);
	std::vector<std::pair<std::uint32_t, int>> order;
	for (int i = 0; i < zip.getFileCount(); ++i)
		order.emplace_back(zip.getFileInfo(i)->fileDataPosition, i);
	std::sort(order.begin(), order.end());
	Members out;
	for (const auto& entry : order)
	{
		lumora::io::IReadFile* m = zip.openFile(entry.second);
		Bytes b(std::size_t(m->getSize()));
		if (!b.empty())
			m->read(b.data(), unsigned(b.size()));
		m->drop();
		out.emplace_back(zip.getFileInfo(entry.second)->names.stored.c_str(), b);
	}
	return out;
}

Bytes containerArchive(const Members& members)
{
	lumora::io::CMemoryWriteFile file(64);
	{
		// The inner block closes and destroys the writer before the buffer is copied, because a
		// zip's directory follows its members.
		lumora::io::CZipWriter zip(&file);
		for (const auto& m : members)
			zip.addNewFile(m.first.c_str(), m.second.data(), unsigned(m.second.size()));
		zip.close();
	}
	return Bytes(file.getBuffer(), file.getBuffer() + file.getBufferSize());
}

} // namespace batchtest
