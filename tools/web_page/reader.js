// The page for a screen reader: the game's screen as text mode reads it, mirrored as HTML beside the
// canvas (the screen's title a heading, its lines, its buttons as <button>s in reading order, its
// input fields as the page's own), and what is new (a new screen, each year's lines, the toasts)
// said once in a live region. Pressing a button here presses the game's. Visually hidden, unless the
// setting 读屏模式 shows it in the canvas's place: large text in the browser's own font and colours.
'use strict';
(function () {
  const POLL_MS = 250;  // how often the game is asked for its screen (it answers "" when unchanged)
  const SAID_KEPT = 300;  // lines kept in the live region; older ones go

  // Its look is in page.css (the page's policy lets no inline style in).

  const reader = document.createElement('main');
  reader.id = 'reader';
  reader.setAttribute('aria-label', '仙路（读屏页面）');
  const title = document.createElement('h1');
  title.tabIndex = -1;
  const lines = document.createElement('div');
  lines.id = 'reader-lines';
  const said = document.createElement('div');
  said.id = 'reader-said';
  said.setAttribute('role', 'log');
  said.setAttribute('aria-live', 'polite');
  said.setAttribute('aria-label', '新近');
  reader.append(title, lines, said);
  const mount = () => document.body.insertBefore(reader, document.body.firstChild);
  if (document.body) mount(); else document.addEventListener('DOMContentLoaded', mount);

  const call = (name, ret, types, args) => window.Module && Module.ccall(name, ret, types, args);

  function press(key) {
    call('xianlu_web_text_press', 'number', ['string'], [key]);
    setTimeout(poll, 50);  // the press runs in the game's next frame
  }
  function type(input, value, submit) {
    call('xianlu_web_text_type', 'number', ['number', 'string', 'number'], [input, value, submit ? 1 : 0]);
    setTimeout(poll, 50);
  }

  function button(action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = action.label;
    b.dataset.key = action.key;
    // A button that cannot be pressed now stays in reach: pressing it says why, as in text mode.
    if (!action.can) b.setAttribute('aria-disabled', 'true');
    b.addEventListener('click', () => press(action.key));
    return b;
  }

  function field(line, old) {
    // The field being typed in keeps what the player has typed so far.
    if (old && document.activeElement === old) return old.closest('label');
    const label = document.createElement('label');
    label.append(line.placeholder || '输入');
    const input = document.createElement('input');
    input.type = 'text';
    input.value = line.value;
    input.dataset.input = String(line.input);
    input.autocomplete = 'off';
    input.addEventListener('change', () => type(line.input, input.value, false));
    input.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' || e.isComposing) return;
      e.preventDefault();
      type(line.input, input.value, true);
    });
    label.append(input);
    return label;
  }

  function show(page) {
    const focused = reader.contains(document.activeElement) ? document.activeElement : null;
    const focusedKey = focused && focused.dataset.key;
    const newScreen = title.textContent !== page.title;
    title.textContent = page.title;
    const parts = [];
    for (const line of page.lines) {
      if (line.input !== undefined) {
        parts.push(field(line, lines.querySelector(`input[data-input="${line.input}"]`)));
      } else if (line.actions) {
        for (const a of line.actions) parts.push(button(a));
      } else {
        const p = document.createElement('p');
        p.textContent = line.text;
        parts.push(p);
      }
    }
    lines.replaceChildren(...parts);
    for (const text of page.say) {
      const p = document.createElement('p');
      p.textContent = text;
      said.append(p);
    }
    while (said.childElementCount > SAID_KEPT) said.firstElementChild.remove();
    // Whoever reads keeps their place: the same button again, or the new screen's heading.
    const again = focusedKey && lines.querySelector(`button[data-key="${CSS.escape(focusedKey)}"]`);
    if (again && !newScreen) again.focus({ preventScroll: true });
    else if (focused && !reader.contains(focused)) title.focus({ preventScroll: true });
  }

  function poll() {
    const json = call('xianlu_web_text_page', 'string', [], []);
    if (json) show(JSON.parse(json));
  }

  window.xianluReader = {
    // The game has started: it is asked for its screen from now on.
    start() {
      poll();
      setInterval(poll, POLL_MS);
    },
    // The setting 读屏模式: this page in the canvas's place, or hidden beside it.
    inPlace(on) {
      reader.classList.toggle('in-place', !!on);
      document.body.classList.toggle('reader-in-place', !!on);
    },
    // While the player is on this page, the game's own field does not take the focus away.
    hasFocus() {
      return reader.contains(document.activeElement);
    },
  };
})();
