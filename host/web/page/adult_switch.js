// The adult page's section on playing by switch and on what keeps a game
// in the child's hands: scanning with one or two switches, its pace, the
// hold and the debounce, Esc kept from the child, the tunes at the start.
// The names and values are the game's own (host/common/settings.cpp), the
// same as in the address: `?pulsador=1&ritmo=2`.

export const id = 'pulsador';
export const title = (texts) => texts.switchTitle;

const seconds = (from, to, step, comma) => {
  const values = [];
  for (let v = from; v <= to + 1e-9; v += step) values.push(String(Math.round(v * 10) / 10));
  return values.map((v) => [v, `${comma ? v.replace('.', ',') : v} s`]);
};

// Each choice: its name, its label, its values as [value, shown], the
// game's default; in the page's language (adult_texts.js).
export const choicesIn = (t) => [
  {name: 'pulsador', label: t.scanLabel, fallback: '0',
   values: [['0', t.scanOff], ['1', t.scanOne], ['2', t.scanTwo]]},
  {name: 'ritmo', label: t.paceLabel, fallback: '2', values: seconds(1, 5, 0.5, t.decimalComma)},
  {name: 'sostener', label: t.holdLabel, fallback: '0', values: seconds(0, 1, 0.1, t.decimalComma)},
  {name: 'rebote', label: t.debounceLabel, fallback: '0', values: seconds(0, 2, 0.1, t.decimalComma)},
  {name: 'esc', label: t.escLabel, fallback: 'si', values: [['si', t.escLeaves], ['no', t.escNothing]]},
  {name: 'melodias', label: t.tunesLabel, fallback: 'si', values: [['si', t.tunesOn], ['no', t.tunesOff]]},
];

export function build(section, {settings, texts}) {
  const intro = document.createElement('p');
  intro.textContent = texts.switchIntro;
  section.append(intro);
  for (const choice of choicesIn(texts)) {
    const label = document.createElement('label');
    label.className = 'choice';
    label.textContent = `${choice.label} `;
    const select = document.createElement('select');
    select.name = choice.name;
    for (const [value, shown] of choice.values) select.append(new Option(shown, value));
    const show = () => {
      const now = settings.get(choice.name);
      select.value = choice.values.some(([v]) => v === now) ? now : choice.fallback;
    };
    show();
    select.addEventListener('change', () => settings.set(choice.name, select.value));
    settings.watch((name) => {
      if (name === choice.name || name === null) show();
    });
    label.append(select);
    section.append(label);
  }
}
