// The directory-tree library of folder_chart, folder_chart_sizes and
// folder_chart_attrs: listing reader, tree drawer and the numbers in front of
// each line.
#pragma once
#include "programs/folder_tree/tree_drawing.hpp"
#include "programs/folder_tree/tree_listing.hpp"
#include "programs/folder_tree/tree_numbers.hpp"
