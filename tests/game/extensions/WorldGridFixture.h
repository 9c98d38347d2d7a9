#ifndef KESTRANE_TESTS_GAME_EXTENSIONS_WORLDGRIDFIXTURE_H
#define KESTRANE_TESTS_GAME_EXTENSIONS_WORLDGRIDFIXTURE_H

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/IAtlasPage.h"
#include "Game/LumoraExtensions/IAtlasPageList.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "fixtures/GridCityContainer.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"

//! An atlas page that records its requests and unloads; loaded by the test's "reader".
class FakeAtlasPage : public IAtlasPage
{
public:
	explicit FakeAtlasPage(std::int32_t batch) : Batch(batch) {}
	std::int32_t getBatchIndex() const override { return Batch; }
	bool isLoaded() const override { return Loaded; }
	void unload(bool placeholder) override
	{
		Loaded = false;
		++Unloads;
		PlaceholderSwapped = PlaceholderSwapped && placeholder;
	}
	std::int32_t Batch;
	bool Loaded = false;
	int Requests = 0;
	int Unloads = 0;
	bool PlaceholderSwapped = true; // every unload asked for the placeholder
};

//! The level's pages and request list; serve() completes every request.
class FakeAtlasPages : public IAtlasPageList
{
public:
	std::uint32_t getPageCount() const override { return static_cast<std::uint32_t>(Pages.size()); }
	IAtlasPage* getPage(std::uint32_t index) const override { return index < Pages.size() ? Pages[index].get() : nullptr; }
	void requestPage(IAtlasPage* page) override
	{
		Requests.push_back(static_cast<FakeAtlasPage*>(page));
		++Requests.back()->Requests;
	}
	void serve()
	{
		for (FakeAtlasPage* page : Requests)
			page->Loaded = true;
		Requests.clear();
	}
	std::vector<std::unique_ptr<FakeAtlasPage>> Pages;
	std::vector<FakeAtlasPage*> Requests;
};

//! The world node over the writer-made city of 48 x 48 cells with 48-byte records: three batches
//! of 16 rows each (batch 0 drawn with "atlas0_town.tga", batch 1 with "Bitmap_roof.tga", batch 2
//! with "atlas1_town.tga"), and these added segments with game data:
//! kFacing (kind 2, a wall across x in cell (12, 10)), kFacingBehind (kind 2, cell (8, 10)),
//! kPlane (kind 1, cell (20, 10)), kHiddenProp (kind 3, Enabled clear, cell (22, 10)).
//! Pages: one per atlas batch, one unbound (-1) and one for batch 300.
class WorldGridTest : public ::testing::Test
{
protected:
	static constexpr std::uint32_t kFacing = gridcity::kGrid * gridcity::kGrid;
	static constexpr std::uint32_t kFacingBehind = kFacing + 1;
	static constexpr std::uint32_t kPlane = kFacing + 2;
	static constexpr std::uint32_t kHiddenProp = kFacing + 3;

	void SetUp() override;
	void TearDown() override;

	//! One world update at (x, y) with the fixture's radius and margin, then the page reader.
	bool step(float x, float y);
	//! Points the camera from (x, y, 50) towards (tx, ty, 50) and registers it.
	void look(float x, float y, float tx, float ty, float far);
	//! Residency, counters and pages agree with the active cells (see the test).
	void expectWorldAgrees();
	//! The segment's kind, 0 without game data.
	std::uint16_t kindOf(std::uint32_t id) const;
	//! The horizontal face normal of a resident segment's first three vertices, as the turning
	//! computes it, and the segment's vertex positions.
	std::pair<float, float> faceNormal(std::uint32_t id) const;
	std::vector<lumora::core::vector3df> vertices(std::uint32_t id) const;

	RecordingDriver* Driver = nullptr;
	lumora::scene::CSceneManager* Manager = nullptr;
	lumora::scene::CCameraSceneNode* Camera = nullptr;
	std::optional<gridcity::CCityMaterials> Materials;
	std::vector<std::uint8_t> Bytes;
	boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh> Mesh;
	CCustomBatchGridSceneNode* Node = nullptr;
	SegmentGameDataTable Table;
	std::vector<std::unique_ptr<BatchSegmentInfo>> Records;
	std::vector<std::unique_ptr<SegmentCollisionInfo>> PhysicsRecords;
	FakeAtlasPages Pages;
	lumora::scene::SViewVolume Frustum;
	float Radius = 150;
	float Margin = 75;
	bool SavedCreate = true;
	std::uint8_t SavedYield = 1;
};

#endif
