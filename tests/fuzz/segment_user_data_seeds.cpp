// Writes the seeds of fuzz_segment_user_data: the game records of a few segments as the game's
// batch mesh stores them (a lamp post with its quad, body and faces, a light, a circle, an absent
// record), in both byte orders, behind the order byte the target reads first.
// Usage: segment_user_data_seeds FOLDER
#include <new>
#include <string>

#include "Game/LumoraExtensions/CGameBatchMesh.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/LevelArena.h"
#include "Game/World/PhysicsBodyData.h"
#include "SeedFiles.h"
#include "lumora/io/CMemoryWriteFile.h"

namespace
{
BatchSegmentInfo* post()
{
	BatchSegmentInfo* record = LevelArena::newHeapSegmentRecord(3);
	record->linkedId = 12;
	SegmentCollisionInfo* info = LevelArena::newHeapCollisionRecord();
	info->x = 618.0f;
	info->y = 177.0f;
	info->bodyData = LevelArena::newBodyRecord();
	info->bodyData->top = 500.0f;
	info->bodyData->segment = 11;
	auto* polygon = new (info->shapeStorage) physics::b2PolygonDef();
	polygon->SetAsBox(0.1f, 0.1f);
	polygon->density = 1.0f;
	info->shape = polygon;
	record->collision = info;
	record->entries = {{0, 1, 2, 0xFFFF, 1}, {0, 2, 3, 0xFFFF, 0}};
	return record;
}

BatchSegmentInfo* fountain()
{
	BatchSegmentInfo* record = LevelArena::newHeapSegmentRecord(3);
	record->collision = LevelArena::newHeapCollisionRecord();
	auto* circle = new (record->collision->shapeStorage) physics::b2CircleDef();
	circle->radius = 3.0f;
	record->collision->shape = circle;
	return record;
}
} // namespace

int main(int argc, char** argv)
{
	boost::intrusive_ptr<CGameBatchMesh> mesh = new CGameBatchMesh();
	const std::uint32_t handles[] = {mesh->getGameData().add(post()), mesh->getGameData().add(LevelArena::newHeapSegmentRecord(8)),
									 mesh->getGameData().add(fountain()), 0};
	SeedFileList seeds;
	for (bool swap : {false, true})
	{
		std::string all(1, swap ? '\1' : '\0');
		for (std::uint32_t handle : handles)
		{
			std::uint8_t extension[4];
			SegmentGameDataTable::writeHandle(extension, handle);
			lumora::io::CMemoryWriteFile file(256);
			mesh->saveSegmentExtension(extension, &file, swap);
			const std::string block(reinterpret_cast<const char*>(file.getBuffer()), file.getBufferSize());
			seeds.emplace_back(std::string(swap ? "big-" : "little-") + std::to_string(handle) + ".bin",
							   std::string(1, swap ? '\1' : '\0') + block);
			all += block;
		}
		seeds.emplace_back(std::string(swap ? "big" : "little") + "-all.bin", all);
	}
	return writeSeedFiles(argc, argv, "segment_user_data_seeds", seeds);
}
