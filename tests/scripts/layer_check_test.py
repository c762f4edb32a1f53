#!/usr/bin/env python3
"""The layer check finds each kind of fault in a small tree, names its file
and line, and passes the tree once the fault is gone."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

# A tree that keeps every rule: a lower floor's header used from above, a unit
# whose header declares what its source defines.
CLEAN = {
    "src/shared/Client.h": "#pragma once\nclass Client {};\n",
    "src/table/Wall.h": "#pragma once\nclass Client;\n\n// Lays the wall.\nvoid LayWall(Client& c);\n",
    "src/table/Wall.cpp": '#include "table/Wall.h"\n#include "shared/Client.h"\n\nvoid LayWall(Client&) {}\n',
    "src/play/Hand.h": "#pragma once\nclass Client;\nvoid SortHand(Client& c,\n              int seat);\n",
    "src/play/Hand.cpp": '#include "play/Hand.h"\n#include "table/Wall.h"\n\nvoid SortHand(Client& c,\n              int) {\n    LayWall(c);\n}\n',
    "src/video/Panel.h": "#pragma once\nvoid ShowPanel();\n",
    "src/video/Panel.cpp": '#include "video/Panel.h"\n\nvoid ShowPanel() {}\n',
    "tools/server/Main.cpp": "int main() { return 0; }\n",
}


def run_check(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN, **changes}.items():
            if text is None:
                continue
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as file:
                file.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_every_rule_passes(self):
        self.assertEqual(run_check({}), (0, ""))

    def test_each_fault_fails_the_check_and_names_its_file_and_line(self):
        cases = [
            ("an include up the order",
             {"src/table/Wall.cpp": '#include "table/Wall.h"\n#include "play/Hand.h"\n\nvoid LayWall(Client&) {}\n'},
             "src/table/Wall.cpp:2: includes play/Hand.h, up the order (table/ -> play/)"),
            ("an include across one floor",
             {"src/video/Panel.cpp": '#include "video/Panel.h"\n#include "play/Hand.h"\n\nvoid ShowPanel() {}\n'},
             "src/video/Panel.cpp:2: includes play/Hand.h, across features of one floor (video/ -> play/)"),
            ("a folder on no floor",
             {"src/extras/Tool.cpp": '#include "table/Wall.h"\n'},
             "src/extras/Tool.cpp:1: folder extras/ is on no floor"),
            ("units that include each other",
             {"src/table/Dice.h": '#pragma once\n#include "table/Wall.h"\n',
              "src/table/Wall.cpp": '#include "table/Wall.h"\n#include "table/Dice.h"\n\nvoid LayWall(Client&) {}\n',
              "src/table/Dice.cpp": '#include "table/Dice.h"\n'},
             "units include each other round a loop: src/table/Dice <-> src/table/Wall"),
            ("a function defined outside its header's own source",
             {"src/table/Wall.cpp": '#include "table/Wall.h"\n',
              "src/table/WallMore.cpp": '#include "table/Wall.h"\n\nvoid LayWall(Client& c) {\n}\n'},
             "src/table/Wall.h:5: declares LayWall, which src/table/WallMore.cpp defines"),
            ("a declaration over two lines defined elsewhere",
             {"src/play/Hand.cpp": '#include "play/Hand.h"\n',
              "src/play/Sort.cpp": '#include "play/Hand.h"\n\nvoid SortHand(Client&,\n              int) {}\n'},
             "src/play/Hand.h:3: declares SortHand, which src/play/Sort.cpp defines"),
            ("a long file in tools/",
             {"tools/server/Main.cpp": "int main() { return 0; }\n" + "//\n" * 500},
             "tools/server/Main.cpp:501: 501 lines, more than 500"),
        ]
        for what, changes, expected in cases:
            with self.subTest(what):
                code, output = run_check(changes)
                self.assertEqual(code, 1, output)
                self.assertIn(expected, output)

    def test_a_file_of_exactly_the_limit_and_a_local_function_of_the_same_name_pass(self):
        code, output = run_check({
            "tools/server/Main.cpp": "int main() { return 0; }\n" + "//\n" * 499,
            "src/video/Panel.cpp": '#include "video/Panel.h"\n\nnamespace {\nvoid LayWall() {}\n}  // namespace\n\n'
                                   "void ShowPanel() {}\n",
        })
        self.assertEqual((code, output), (0, ""))


if __name__ == "__main__":
    unittest.main()
