/*
 * Horizontal text alignments: natural, left, center, right and justified.
 */
#pragma once

namespace platform::ui {

enum class TextAlignment { natural, left, center, right, justified };

}  // namespace platform::ui
