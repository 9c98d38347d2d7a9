// Any bytes as rings for the ear-clip triangulator (float bits of any kind, or points on a small
// grid so that vertices coincide, edges overlap and rings touch), full and halted runs, and as
// chains with fill and line styles for the ear-clip tessellator. Every run must end, stay inside
// its rings and give whole triangles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vecta/array.h"
#include "vecta/ear_clip_tesselator.h"
#include "vecta/ear_clip_triangulate.h"

namespace
{

class Reader
{
public:
	Reader(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}
	bool done() const { return At >= Size; }
	std::uint8_t byte() { return At < Size ? Data[At++] : 0; }
	float coordinate(bool raw)
	{
		if (!raw)
			return static_cast<float>(static_cast<int>(byte() % 16) - 4) * 10.0f;
		std::uint32_t bits = 0;
		for (int i = 0; i < 4; ++i)
			bits = (bits << 8) | byte();
		float f;
		std::memcpy(&f, &bits, sizeof(f));
		return f;
	}

private:
	const std::uint8_t* Data;
	std::size_t Size;
	std::size_t At = 0;
};

class Sink : public vecta::tesselate_new::mesh_accepter
{
public:
	void begin_trilist(int, int count) override { Announced = count; }
	void accept_trilist_batch(const vecta::point*, int n) override
	{
		if (n != 3 * Announced)
			std::abort();
	}
	void end_trilist() override {}
	void accept_line_strip(int, const vecta::point*, int n) override
	{
		if (n < 2)
			std::abort();
	}
	void end_shape() override {}
	int Announced = 0;
};

constexpr int kMaxPoints = 600;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	Reader in(data, size);
	const std::uint8_t mode = in.byte();
	const bool raw = (mode & 1) != 0;
	const int ringCount = 1 + in.byte() % 4;
	std::vector<vecta::array<float>> rings(static_cast<std::size_t>(ringCount));
	int points = 0;
	for (auto& ring : rings)
	{
		const int n = in.byte() % 64;
		for (int k = 0; k < n && points < kMaxPoints && !in.done(); ++k, ++points)
		{
			ring.push_back(in.coordinate(raw));
			ring.push_back(in.coordinate(raw));
		}
	}
	vecta::array<float> result, debug;
	const int halt = (mode & 2) ? 1 + in.byte() % 8 : -1;
	vecta::ear_clip_triangulate::compute(&result, ringCount, rings.data(), halt, (mode & 4) ? &debug : nullptr);
	if (result.size() % 6 != 0 || debug.size() % 4 != 0)
		std::abort();

	// The same points as chains of the tessellator, styles from the input.
	Sink sink;
	vecta::tesselate_new::begin_shape(&sink, (mode & 8) ? (in.byte() + 1) / 16.0f : 1.0f);
	int curves = 0;
	for (const auto& ring : rings)
	{
		if (ring.size() < 2)
			continue;
		const int left = in.byte() % 4 - 2, right = in.byte() % 4 - 2, line = in.byte() % 3 - 1;
		vecta::tesselate_new::begin_path(left, right, line, ring[0], ring[1]);
		for (int k = 2; k + 3 < ring.size() && curves < 8; k += 4, ++curves)
			vecta::tesselate_new::add_curve_segment(ring[k], ring[k + 1], ring[k + 2], ring[k + 3]);
		vecta::tesselate_new::end_path();
	}
	vecta::tesselate_new::end_shape();
	return 0;
}
