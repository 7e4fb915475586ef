#pragma once
// Sorts a mesh's triangles by the cell of the ground they lie in and notes each cell's run
// (Mesh::parts): a road or a prop set spanning a whole level is then drawn only where it can
// be seen, instead of all of it for every frame's view.
#include "engine/render/mesh.h"

namespace engine {

// A few cells to a level: small enough that most of a level is out of view, large enough that
// few are drawn.
constexpr float kGroundCellSize = 120;

// Cells are `cell_size` units a side in the mesh's own x and z; the vertices stay as they are.
void split_into_cells(Mesh& mesh, float cell_size);

}  // namespace engine
