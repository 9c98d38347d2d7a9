#ifndef VECTA_MORPH2_CHARACTER_DEF_H
#define VECTA_MORPH2_CHARACTER_DEF_H

//! A DefineMorphShape (46) or DefineMorphShape2 (84) shape: a start and an end state, drawn at the
//! instance's ratio. Each display interpolates bounds, styles and outline into the inherited
//! shape and draws it through one mesh set, rebuilt only when the ratio changes. Until the first
//! display the inherited shape is the start state (so bounds and hit tests answer for it).

#include <cstdint>

#include "vecta/shape_character_def.h"

namespace vecta
{

class mesh_set;

class morph2_character_def : public shape_character_def
{
public:
	explicit morph2_character_def(player* owner);
	~morph2_character_def() override;
	morph2_character_def(const morph2_character_def&) = delete;
	morph2_character_def& operator=(const morph2_character_def&) = delete;

	//! The morph record after the character id; withStyle is not consulted.
	void read(stream* in, int tagType, bool withStyle, movie_definition_sub* m);
	void display(character* instance) override;

	//! The inherited shape becomes the morph at t in [0, 1]. End edges run out: the start edges
	//! left over keep their start position (logged once).
	void set_ratio_shape(float t);

	const shape_character_def& get_start_shape() const { return *StartShape; }
	const shape_character_def& get_end_shape() const { return *EndShape; }
	const mesh_set* get_current_mesh() const { return CurrentMesh; }
	//! Mesh sets built since reading.
	int get_mesh_builds() const { return MeshBuilds; }

private:
	void readFill(stream* in, int tagType, movie_definition_sub* m, fill_style* start, fill_style* end);
	void sizeOwnShape();

	shape_character_def* StartShape;
	shape_character_def* EndShape;
	std::uint32_t EndEdgesOffset = 0;
	int FillStyleCount = 0;
	int LineStyleCount = 0;
	float LastRatio = -1.0f;
	mesh_set* CurrentMesh = nullptr;
	int MeshBuilds = 0;
	bool LoggedShortEnd = false;
};

} // namespace vecta

#endif
