#pragma once
// The order panes after a normalisation. The user's arranged order is kept:
// an item the normalisation renamed takes its new name in its old place, an
// item then met twice keeps its first place, and the values of the
// normalised data that the pane does not list yet follow at the end in the
// order step 2 finds them. Items no record holds (typed by the user) stay.

#include "core/Normalise.h"

#include <span>
#include <string>
#include <string_view>

namespace quvelin {

// The pane's text (items split as step 3 splits them, written as step 2
// writes them) after `changes` were made, for the pane of `field` (Initial,
// Final or Tone). `inventory` is step 2's list of that field's values in the
// normalised data. A blank pane stays blank (there is no order to follow
// until step 2 has run), and a pane of a field no change touched stays as
// the user typed it. Linear in the pane, the inventory and the changes.
std::u16string OrderTextAfterChanges(std::u16string_view paneText, const Column& inventory,
                                     std::span<const Change> changes, FindingField field);

} // namespace quvelin
