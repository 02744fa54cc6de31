#pragma once

#include <string>
#include <vector>

#include "resource.h"

// What the box "Knoten und Polynom" shows for the default nodes, control by
// control in the template's order, UTF-8, lines separated by `lineEnd`: "\n"
// on the drawn backends, "\r\n" in the Windows program's controls.
struct PolynomBoxText {
  int id;
  std::string text;
};

inline std::vector<PolynomBoxText> DefaultPolynomBox(const std::string& lineEnd) {
  const auto lines = [&lineEnd](const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
      text += (text.empty() ? "" : lineEnd) + part;
    }
    return text;
  };
  return {
      {IDC_POLYNOM_KOPF, "Knoten von links nach rechts:"},
      {IDC_POLYNOM_NR, lines({"Nr.", "1", "2", "3", "4", "5"})},
      {IDC_POLYNOM_X, lines({"x", "-3,0000", "-0,5000", "0,0000", "2,0000", "4,0000"})},
      {IDC_POLYNOM_Y, lines({"y", "4,0000", "-7,6000", "-8,0000", "-4,0000", "9,0000"})},
      {IDC_POLYNOM_TITEL, "Interpolationspolynom:"},
      {IDC_POLYNOM_TERM,
       "p(x) = 0,00473016\xC2\xB7x^4 - 0,0249048\xC2\xB7x^3 + 1,14198\xC2\xB7x^2 - 0,22219\xC2\xB7x - 8"},
      {IDC_POLYNOM_GRAD, "Grad 4"},
      {IDC_POLYNOM_STATUS, ""},
  };
}
