#pragma once
class QListWidget;

// Lays the lines of a list of the score board or the hand list out as the
// settlement writes them: padded with blanks by character widths, a
// double-byte character as wide as two single-byte ones, so that their
// columns line up. No face keeps that ratio at this size, so the characters
// stand on a grid of cells, a double-byte one taking two. The rows stand 12
// pixels apart, so that a settled hand fits its list, in a face small enough
// that a line keeps to its own row; a line longer than its row is cut at the
// edge.
void LayOutBoardLines(QListWidget& list);
