// The box "Knoten und Polynom" for the default nodes: its caption and its
// static texts in the template's order, lines separated by "\n".
export const kPolynomTitle = 'Knoten und Polynom';

export const kDefaultPolynomBox = [
  'Knoten von links nach rechts:',
  'Nr.\n1\n2\n3\n4\n5',
  'x\n-3,0000\n-0,5000\n0,0000\n2,0000\n4,0000',
  'y\n4,0000\n-7,6000\n-8,0000\n-4,0000\n9,0000',
  'Interpolationspolynom:',
  'p(x) = 0,00473016·x^4 - 0,0249048·x^3 + 1,14198·x^2 - 0,22219·x - 8',
  'Grad 4',
  '',
];

// The texts of the box's static elements, in order.
export function staticTexts(session) {
  return session.page.$eval(`[role="dialog"][aria-label="${kPolynomTitle}"]`,
    (box) => [...box.querySelectorAll('.static')].map((e) => e.textContent));
}
