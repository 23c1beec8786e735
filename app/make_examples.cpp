// make_examples: writes the sample task files of examples/ (classic packing
// puzzles) with the program's own task-file writer.
//
//   make_examples OUTPUT_DIR
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/colors.h"
#include "model/edit_grid.h"
#include "model/task.h"
#include "model/task_file.h"

namespace {

struct Cell
{
    int x, y, z;
};
using Shape = std::vector<Cell>;

// Rows of '#' (cells) and '.' (gaps), the first row at y = 0.
Shape Flat(std::initializer_list<const char *> rows)
{
    Shape s;
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == '#')
                s.push_back({x, y, 0});
        }
        ++y;
    }
    return s;
}

Shape Box(int sx, int sy, int sz)
{
    Shape s;
    for (int z = 0; z < sz; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                s.push_back({x, y, z});
    return s;
}

// The twelve pentominoes F I L N P T U V W X Y Z.
std::vector<Shape> Pentominoes()
{
    return {
        Flat({".##", "##.", ".#."}),   // F
        Flat({"#####"}),               // I
        Flat({"####", "#..."}),        // L
        Flat({"##..", ".###"}),        // N
        Flat({"##", "##", "#."}),      // P
        Flat({"###", ".#.", ".#."}),   // T
        Flat({"#.#", "###"}),          // U
        Flat({"#..", "#..", "###"}),   // V
        Flat({"#..", "##.", ".##"}),   // W
        Flat({".#.", "###", ".#."}),   // X
        Flat({"####", ".#.."}),        // Y
        Flat({"##.", ".#.", ".##"}),   // Z
    };
}

// The seven Soma pieces: V, L, T, Z, the two screws A and B, the branch P.
std::vector<Shape> SomaPieces()
{
    return {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 1}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
}

void SetRecord(model::TFigure &r, const Shape &shape)
{
    std::vector<model::CellCode> codes;
    for (const Cell &c : shape)
        codes.push_back(model::MakeCellCode(c.x, c.y, c.z));
    r.SetCells(codes.data(), static_cast<int>(codes.size()));
}

bool WriteTask(const std::string &dir, const std::string &name, const Shape &field,
               const std::vector<Shape> &figures, int rotation)
{
    auto task = std::make_unique<model::TTask>();
    task->Reset();
    task->count = static_cast<int>(figures.size()) + 1;
    SetRecord(task->records[0], field);
    int area[3] = {1, 1, 1};
    for (int i = 0; i < task->count; ++i) {
        model::TFigure &r = task->records[static_cast<std::size_t>(i)];
        if (i > 0) {
            r.Init(i, false);
            r.color = model::StandardColor(i);
            SetRecord(r, figures[static_cast<std::size_t>(i - 1)]);
        }
        const int size[3] = {r.sizeX, r.sizeY, r.sizeZ};
        for (int a = 0; a < 3; ++a)
            area[a] = std::max(area[a], size[a]);
    }
    task->rotation = rotation;
    task->UpdateSelection();
    task->RecountSummary();
    model::AreaX = area[0];
    model::AreaY = area[1];
    model::AreaZ = area[2];
    model::OnField = false;
    const std::string path = dir + "/" + name;
    if (!model::Write(*task, path, false))
        return false;
    std::printf("%s\n", path.c_str());
    return true;
}

Shape Without(Shape s, const Shape &holes)
{
    Shape kept;
    for (const Cell &c : s) {
        bool hole = false;
        for (const Cell &h : holes)
            hole = hole || (c.x == h.x && c.y == h.y && c.z == h.z);
        if (!hole)
            kept.push_back(c);
    }
    return kept;
}

// Three-dimensional pieces: the flat pentominoes turned into space.
std::vector<Shape> PentominoPieces()
{
    return Pentominoes();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const auto pento = Pentominoes();
    bool ok = true;
    ok = ok && WriteTask(dir, "pentominoes_10x6.f3d", Box(10, 6, 1), pento, 2);
    ok = ok && WriteTask(dir, "pentominoes_12x5.f3d", Box(12, 5, 1), pento, 2);
    ok = ok && WriteTask(dir, "pentominoes_15x4.f3d", Box(15, 4, 1), pento, 2);
    ok = ok && WriteTask(dir, "pentominoes_20x3.f3d", Box(20, 3, 1), pento, 2);
    ok = ok && WriteTask(dir, "pentominoes_8x8_hole.f3d",
                         Without(Box(8, 8, 1), {{3, 3, 0}, {4, 3, 0}, {3, 4, 0}, {4, 4, 0}}),
                         pento, 2);
    ok = ok && WriteTask(dir, "soma_3x3x3.f3d", Box(3, 3, 3), SomaPieces(), 2);
    ok = ok && WriteTask(dir, "pentominoes_5x4x3.f3d", Box(5, 4, 3), PentominoPieces(), 2);
    ok = ok && WriteTask(dir, "pentominoes_10x3x2.f3d", Box(10, 3, 2), PentominoPieces(), 2);
    ok = ok && WriteTask(dir, "pentominoes_6x5x2.f3d", Box(6, 5, 2), PentominoPieces(), 2);
    // The five tetrominoes cannot fill a rectangle: the chessboard check says so.
    ok = ok && WriteTask(dir, "tetrominoes_5x4.f3d", Box(5, 4, 1),
                         {Flat({"####"}), Flat({"##", "##"}), Flat({"###", ".#."}),
                          Flat({"###", "#.."}), Flat({"##.", ".##"})},
                         2);
    return ok ? 0 : 1;
}
