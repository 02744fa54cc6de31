// Checks that a screenshot shows the program's default plot:
//
//   check_screenshot FILE.png
//
// The screenshot may hold more than the client area (a window frame, a page
// around it): the plot is found by its grid, 11 vertical and 41 horizontal
// lines at equal steps, and the part of the screenshot where the client area
// puts such a plot is cut out.  The end-to-end tests' own checks then judge
// it against the plot of the default nodes.  The clean-room check runs it on
// the screenshots of the README's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ExpectedPlot.h"
#include "Image.h"
#include "PlotChecks.h"

namespace {

std::string g_file;

bool Dark(std::uint32_t rgb) {
  const double grey = 0.2126 * ((rgb >> 16) & 0xFF) + 0.7152 * ((rgb >> 8) & 0xFF) + 0.0722 * (rgb & 0xFF);
  return grey < 96;
}

// The longest run of dark pixels along each column (across == false) or
// each row.
std::vector<int> LongestRuns(const Image& image, bool rows) {
  const int outer = rows ? image.Height() : image.Width();
  const int inner = rows ? image.Width() : image.Height();
  std::vector<int> runs;
  for (int o = 0; o < outer; ++o) {
    int best = 0;
    int run = 0;
    for (int i = 0; i < inner; ++i) {
      run = Dark(rows ? image.At(i, o) : image.At(o, i)) ? run + 1 : 0;
      best = std::max(best, run);
    }
    runs.push_back(best);
  }
  return runs;
}

// The positions of `needed` lines at equal steps among the long lines: the
// first and the last must be there, a few between may be hidden by the
// axes' labels.
std::optional<std::vector<double>> LinePositions(const std::vector<int>& runs, int needed) {
  const int longest = *std::max_element(runs.begin(), runs.end());
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
    if (runs[i] < 0.3 * longest) {
      continue;
    }
    if (!groups.empty() && i - groups.back().back() == 1) {
      groups.back().push_back(i);
    } else {
      groups.push_back({i});
    }
  }
  std::vector<double> centres;
  for (const auto& group : groups) {
    centres.push_back((group.front() + group.back()) / 2.0);
  }
  for (std::size_t a = 0; a < centres.size(); ++a) {
    for (std::size_t b = a + 1; b < centres.size(); ++b) {
      const double step = centres[b] - centres[a];
      if (step < 4) {
        continue;
      }
      int missing = 0;
      std::optional<double> last;
      for (int k = 0; k < needed; ++k) {
        const auto near = std::find_if(centres.begin(), centres.end(),
                                       [&](double c) { return std::fabs(c - (centres[a] + k * step)) <= 1.5; });
        missing += near == centres.end() ? 1 : 0;
        last = near == centres.end() ? std::nullopt : std::optional(*near);
      }
      if (last.has_value() && missing <= needed / 10) {
        std::vector<double> lines;
        for (int k = 0; k < needed; ++k) {
          lines.push_back(centres[a] + k * (*last - centres[a]) / (needed - 1));
        }
        return lines;
      }
    }
  }
  return std::nullopt;
}

TEST(Screenshot, ShowsTheDefaultPlot) {
  const Image image = Image::LoadPng(g_file);
  ASSERT_FALSE(image.Empty()) << "cannot read " << g_file;
  const auto columns = LinePositions(LongestRuns(image, false), 11);
  const auto rows = LinePositions(LongestRuns(image, true), 41);
  ASSERT_TRUE(columns.has_value() && rows.has_value()) << "no plot grid in " << g_file;
  const int unitX = static_cast<int>(std::lround(((*columns)[10] - (*columns)[0]) / 10));
  const int unitY = static_cast<int>(std::lround(((*rows)[40] - (*rows)[0]) / 40));
  const int originX = static_cast<int>(std::lround((*columns)[0])) + 5 * unitX;
  const int originY = static_cast<int>(std::lround((*rows)[0])) + 20 * unitY;
  // The smallest client area that lays the plot out so: its origin in the
  // middle, 12 x units across and 45 y units down.
  const int width = 12 * unitX;
  const int height = 45 * unitY;
  const int left = originX - width / 2;
  const int top = originY - height / 2;
  std::vector<std::uint32_t> pixels;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      pixels.push_back(image.At(x, y));
    }
  }
  std::cout << g_file << ": " << unitX << " x " << unitY << " pixels per unit, origin at (" << originX << ", "
            << originY << ")\n";
  ExpectPlot(Image(width, height, std::move(pixels)), ExpectedPlot(width, height), ExpectedPlot::DefaultNodes());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::cerr << "usage: check_screenshot FILE.png\n";
    return 2;
  }
  g_file = argv[1];
  return RUN_ALL_TESTS();
}
