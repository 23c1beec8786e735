// SPDX-License-Identifier: GPL-3.0-or-later
// The suites of the 3-D view's Qt test binary, run one after another by main.cpp.
#pragma once

namespace view3d_test {

int RunRenderTests(int argc, char **argv);
int RunSomaRenderTests(int argc, char **argv);
int RunD3FormTests(int argc, char **argv);

} // namespace view3d_test
