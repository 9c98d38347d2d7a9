#ifndef KESTRANE_TESTS_LUMORA_COLLADA_ANIMATORTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_COLLADA_ANIMATORTESTSUPPORT_H

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaSceneNodeAnimator.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace animatortest
{

//! Counts of what the engine read through the counting file system.
struct SReadCounts
{
	int Opens = 0;
	int Reads = 0;
	long long Bytes = 0;
};

//! A read file that forwards to another and counts reads and bytes.
class CountingReadFile : public lumora::io::IReadFile
{
public:
	CountingReadFile(lumora::io::IReadFile* file, SReadCounts& counts) : File(file), Counts(counts) {}
	~CountingReadFile() override { File->drop(); }
	int read(void* buffer, unsigned int size) override
	{
		++Counts.Reads;
		const int n = File->read(buffer, size);
		Counts.Bytes += n > 0 ? n : 0;
		return n;
	}
	bool readAsync(void* buffer, unsigned int size, lumora::io::ReadAsyncCallback callback, void* user) override
	{
		return File->readAsync(buffer, size, callback, user);
	}
	bool readAsync(void* buffer, unsigned int size, int offset, lumora::io::ReadAsyncCallback callback, void* user) override
	{
		return File->readAsync(buffer, size, offset, callback, user);
	}
	bool seek(int offset, bool relative) override { return File->seek(offset, relative); }
	lumora::io::IReadFile* clone() const override { return File->clone(); }
	int getSize() const override { return File->getSize(); }
	int getPos() const override { return File->getPos(); }
	const char* getFileName() const override { return File->getFileName(); }
	const char* getFullPath() const override { return File->getFullPath(); }

private:
	lumora::io::IReadFile* File;
	SReadCounts& Counts;
};

//! The engine file system over the data folder, counting opens and what is read.
class CountingFileSystem : public lumora::io::CBrixFileSystem
{
public:
	using CBrixFileSystem::CBrixFileSystem;
	lumora::io::IReadFile* createAndOpenFile(const char* fileName) override
	{
		lumora::io::IReadFile* file = CBrixFileSystem::createAndOpenFile(fileName);
		if (file == nullptr)
			return nullptr;
		++Counts.Opens;
		return new CountingReadFile(file, Counts);
	}
	SReadCounts Counts;
};

//! The collada test device with the counting file system.
class StreamingDevice : public ColladaDevice
{
public:
	explicit StreamingDevice(const TempDir& dir) : ColladaDevice(dir)
	{
		Files = new CountingFileSystem(&Roots);
		FileSystem = Files;
	}
	CountingFileSystem* Files;
};

//! A chain of bones (three by default: hips > spine > head); animation i moves bone i to
//! (t / 100, i, 0) at time t, with keys at each segment's start, middle and end.
struct Skeleton
{
	static constexpr const char* kBones[3] = {"hips", "spine", "head"};

	//! The bones, each the child of the one before.
	std::vector<std::string> Bones = {kBones[0], kBones[1], kBones[2]};
	std::vector<SClipLayout> Clips = {{"walk", 0, 1000}, {"run", 1000, 2000}};
	std::vector<std::pair<int, int>> Segments = {{0, 500}, {500, 1000}, {1000, 2000}};
	std::int32_t RangeStart = 0, RangeEnd = 2000;
	bool OnDemand = true;
	bool SourceFile = true;
	bool SharedKeys = false;
	int BoneCount = 3;
	//! Extra animations after the bones' (their arrays are not in the blocks).
	std::vector<SAnimationLayout> Extra;
	ColladaWriter::SEventTrack Events;
	bool HasEvents = false;
	//! Bytes added to every block, so segments can be made large.
	std::uint32_t Padding = 0;
	//! 2: the hips animation drives only x (one float per key).
	std::int32_t HipsType = 1;
	//! Adds more records (geometries, controllers) to the container before it is finished.
	std::function<void(ColladaWriter&)> MoreRecords;

	static float x(int t) { return t / 100.0f; }

	std::string block(int start, int end) const
	{
		AnimationDataBlock b;
		const int mid = (start + end) / 2;
		b.add(AnimationDataBlock::s32({start, mid, end}), 3);
		for (int i = 0; i < BoneCount; ++i)
		{
			const float y = static_cast<float>(i);
			if (i == 0 && HipsType == 2)
				b.add(AnimationDataBlock::f32({x(start), x(mid), x(end)}), 3);
			else
				b.add(AnimationDataBlock::f32({x(start), y, 0, x(mid), y, 0, x(end), y, 0}), 9);
		}
		if (Padding > 0)
			b.add(std::string(Padding, '\0'), static_cast<std::int32_t>(Padding));
		return b.build();
	}

	std::string build(const std::string& name) const
	{
		ContainerWriter container;
		ColladaWriter collada(container);
		ColladaWriter::SNode chain;
		for (auto bone = Bones.rbegin(); bone != Bones.rend(); ++bone)
		{
			ColladaWriter::SNode node;
			node.Uid = node.Name = *bone;
			if (bone != Bones.rbegin())
				node.Children = {chain};
			chain = node;
		}
		collada.addVisualScene("scene", {chain});
		collada.addSceneInstance("#scene");
		if (HasEvents)
			collada.setEventTrack(Events);
		if (MoreRecords)
			MoreRecords(collada);
		const ColladaWriter::SWritten written = collada.finish();
		std::vector<SAnimationLayout> animations;
		for (int i = 0; i < BoneCount; ++i)
		{
			SAnimationLayout layout;
			layout.Id = "move_" + Bones[static_cast<std::size_t>(i)];
			layout.Target = Bones[static_cast<std::size_t>(i)];
			SAnimationLayout::SChannel channel;
			channel.Type = i == 0 ? HipsType : 1;
			channel.Components = channel.Type == 1 ? 3 : 1;
			channel.KeyTimeArray = 0;
			channel.ValueArray = static_cast<std::uint32_t>(1 + i);
			layout.Channels.push_back(channel);
			animations.push_back(layout);
		}
		animations.insert(animations.end(), Extra.begin(), Extra.end());
		writeAnimations(container, written.Root, animations);
		setSharedKeys(container, written.Root, SharedKeys);
		writeClips(container, written.Root, Clips);
		setWholeRange(container, written.Root, RangeStart, RangeEnd);
		if (SourceFile)
			setSourceFileName(container, written.Root, name);
		std::vector<SSegmentLayout> segments;
		for (const auto& [start, end] : Segments)
			segments.push_back({start, end, block(start, end), OnDemand});
		writeSegments(container, written.Root, segments);
		return container.build();
	}
};

//! The scene of a container with its clip animator bound to the root.
struct Scene
{
	Scene(ColladaDevice& device, const char* name)
		: Database(name, &lumora::collada::CColladaDatabase::DefaultFactory),
		  Root(Database.constructScene(device.getVideoDriver(), true))
	{
		if (Root != nullptr && !Root->getAnimators().empty())
			Animator = dynamic_cast<lumora::collada::CSceneNodeAnimator*>(Root->getAnimators().front());
	}
	~Scene()
	{
		if (Root != nullptr)
			Root->drop();
	}
	lumora::scene::ISceneNode* bone(const char* uid) const { return Root->getSceneNodeFromUID(uid); }
	float boneX(const char* uid) const { return bone(uid)->getPosition().X; }

	lumora::collada::CColladaDatabase Database;
	lumora::collada::CRootSceneNode* Root;
	lumora::collada::CSceneNodeAnimator* Animator = nullptr;
};

} // namespace animatortest

#endif
