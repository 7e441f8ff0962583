// The adult page's section on playing by switch and on what keeps a game
// in the child's hands: scanning with one or two switches, its pace, the
// hold and the debounce, Esc kept from the child, the tunes at the start.
// The names and values are the game's own (host/common/settings.cpp), the
// same as in the address: `?pulsador=1&ritmo=2`.

export const id = 'pulsador';
export const title = 'Jugar con pulsador';

const seconds = (from, to, step) => {
  const values = [];
  for (let v = from; v <= to + 1e-9; v += step) values.push(String(Math.round(v * 10) / 10));
  return values.map((v) => [v, `${v.replace('.', ',')} s`]);
};

// Each choice: its name, its label, its values as [value, shown], the
// game's default.
export const kChoices = [
  {name: 'pulsador', label: 'Barrido', fallback: '0',
   values: [['0', 'No (se señala o se pulsa el número)'], ['1', 'Con un pulsador'], ['2', 'Con dos pulsadores']]},
  {name: 'ritmo', label: 'Tiempo de la luz en cada parte', fallback: '2', values: seconds(1, 5, 0.5)},
  {name: 'sostener', label: 'Mantener la pulsación para que cuente', fallback: '0', values: seconds(0, 1, 0.1)},
  {name: 'rebote', label: 'Ignorar otra pulsación durante', fallback: '0', values: seconds(0, 2, 0.1)},
  {name: 'esc', label: 'La tecla Esc', fallback: 'si',
   values: [['si', 'Deja el juego (pasa al siguiente)'], ['no', 'No hace nada (el juego se termina jugando)']]},
  {name: 'melodias', label: 'Melodías al final de cada juego', fallback: 'si',
   values: [['si', 'Encendidas'], ['no', 'Apagadas (la tecla m las enciende)']]},
];

export function build(section, {settings}) {
  const intro = document.createElement('p');
  intro.textContent = 'Para quien no puede señalar: las partes de la columna se iluminan una tras otra ' +
    'y una pulsación (Espacio, Intro, un toque o un clic en cualquier sitio) elige la iluminada. ' +
    'Con dos pulsadores, Espacio pasa la luz y Intro elige.';
  section.append(intro);
  for (const choice of kChoices) {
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
