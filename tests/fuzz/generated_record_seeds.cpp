// Writes the seeds of fuzz_generated_record: the target's record in both byte orders, with empty
// and all-ones arrays, one cut short, and a list of two records for the game-file reader.
// Usage: generated_record_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/RecordWriter.h"

namespace
{
std::string structBytes(RecordWriter::E_BYTE_ORDER order, bool noArrays)
{
	RecordWriter w(order);
	w.writeBool(true).writeInt32(-7).writeFloat(1.5f).writeString("hips");
	if (noArrays)
		w.writeUInt32(0).writeUInt32(RecordWriter::kNoArray);
	else
		w.writeInt32Array({1, 2, 3}).writeFloatArray({0.5f, -2.0f});
	w.writeString("");
	return w.bytes();
}

std::string recordList()
{
	RecordWriter a, b, list;
	a.writeUInt8(1).writeInt32(10).writeFloat(0.25f).writeString("a").writeCount(2).writeUInt8(7).writeUInt8(8).writeInt32Array({4});
	b.writeUInt8(0).writeInt32(20).writeFloat(2.0f).writeString("").writeUInt32(RecordWriter::kNoArray).writeInt32Array({});
	list.writeRecordArray({a.bytes(), b.bytes()});
	return list.bytes();
}
} // namespace

int main(int argc, char** argv)
{
	const std::string little = structBytes(RecordWriter::EBO_LITTLE_ENDIAN, false);
	SeedFileList seeds;
	// The first byte picks the order (bit 0) and an unsized stream (bit 1).
	seeds.emplace_back("little.bin", std::string(1, '\0') + little);
	seeds.emplace_back("big.bin", std::string(1, '\1') + structBytes(RecordWriter::EBO_BIG_ENDIAN, false));
	seeds.emplace_back("unsized.bin", std::string(1, '\2') + little);
	seeds.emplace_back("no_arrays.bin", std::string(1, '\0') + structBytes(RecordWriter::EBO_LITTLE_ENDIAN, true));
	seeds.emplace_back("cut.bin", std::string(1, '\0') + little.substr(0, little.size() - 5));
	seeds.emplace_back("list.bin", std::string(1, '\0') + recordList());
	return writeSeedFiles(argc, argv, "generated_record_seeds", seeds);
}
