// Prints random node sets from a seed, each as its nodes in hexadecimal
// floating point and the lines the box shows for them, for the exact
// rational check in polynomial_text_oracle.py.
//
//   print_polynomial_text SEED SETS
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "PolynomialText.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: print_polynomial_text SEED SETS\n");
    return 2;
  }
  std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
  const int sets = std::atoi(argv[2]);
  for (int set = 0; set < sets; ++set) {
    PointSet points{};
    const int wanted = 2 + static_cast<int>(random() % (MAX_POINTS - 1));
    // Mostly arbitrary doubles; now and then a node close to another or on
    // the grid's edge, as a user makes them.
    while (points.count < wanted) {
      const auto kind = random() % 8;
      double x = std::uniform_real_distribution<double>(X_MIN, X_MAX)(random);
      double y = std::uniform_real_distribution<double>(Y_MIN, Y_MAX)(random);
      if (kind == 0 && points.count > 0) {
        x = points.x[points.count - 1] + X_MIN_SEPARATION + 0.001 * static_cast<double>(random() % 10);
      } else if (kind == 1) {
        y = random() % 2 == 0 ? Y_MIN : Y_MAX;
      } else if (kind == 2) {
        x = static_cast<double>(static_cast<int>(random() % 11) - 5);
      }
      if (x >= X_MIN && x <= X_MAX && !points.CollidesInX(x, NO_POINT)) {
        points.AppendPoint(x, y);
      }
    }
    std::printf("nodes");
    for (int i = 0; i < points.count; ++i) {
      std::printf(" %a %a", points.x[i], points.y[i]);
    }
    std::printf("\n%s%s\n%s\n", PolynomialText::NodeTable(points).c_str(), PolynomialText::Polynomial(points).c_str(),
                PolynomialText::Degree(points).c_str());
  }
  return 0;
}
