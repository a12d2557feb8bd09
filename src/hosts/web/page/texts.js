// The page's own texts (its controls, checks and announcements) in Russian,
// and in English where the browser's language is not Russian; a switch
// changes it and is remembered. The picture and the program's own sentences
// stay as the program has them.
const stored = (() => { try { return localStorage.getItem("language"); } catch { return null; } })();
export let language = stored === "ru" || stored === "en" ? stored
  : (navigator.languages?.[0] ?? navigator.language ?? "ru").toLowerCase().startsWith("ru") ? "ru" : "en";

const texts = {
  ru: {
    readingHeading: "Результат", bandsHeading: "Метки", coloursHeading: "Цвета", decode: "Расшифровать",
    clear5: "Очистить метку 5", valueHeading: "Номинал", valueLabel: "Номинал, например 4k7 или 4,7 кОм",
    toleranceLabel: "Допуск", showBands: "Показать метки", sound: "Звук", language: "Язык", pcKeys: "Клавиши ПК",
    share: "Скопировать результат", copied: "Скопировано", licence: "лицензия MIT",
    band: (n) => `Метка ${n}`, empty: "пусто", chosen: "выбрана",
    error: "Ошибка", range: (low, high) => `Диапазон: от ${low} до ${high}`,
    inSeries: (series) => `Стандартный ряд: ${series}`,
    notInSeries: (series, below, above) => `Нет в ряду ${series}; ближайшие: ${below} и ${above}`,
    letterCode: (cyrillic, latin) => `Буквенный код: ${cyrillic} (${latin})`,
    otherEnd: (value) => `С другого конца: ${value}`,
    otherEndLikelier: "с того конца код вероятнее",
    wrongEnd: "золотая или серебряная метка стоит первой: читайте с другого конца",
    soFar: (digits) => `Пока: ${digits}`, missing: (what) => `Не хватает: ${what}`, ready: "Можно расшифровать",
    roles: { digit: "цифра", multiplier: "множитель", tolerance: "допуск" },
    times: "×", plusMinus: "±",
    units: ["Ом", "кОм", "МОм", "ГОм"],
    valuePainted: (colours) => `Метки: ${colours}`,
    valueErrors: {
      empty: "Введите номинал, например 4k7", unreadable: "Не понимаю это число",
      too_many_digits: "Слишком много значащих цифр: пять меток передают не больше трёх",
      below_lowest: "Слишком мало: меньше 0,01 Ом метками не записать",
      above_highest: "Слишком много: больше 999 ГОм метками не записать",
      no_tolerance_colour: "Для такого допуска нет цвета", bad_band_count: "Нужно четыре или пять меток",
    },
    boxClosed: "Сообщение закрыто", ended: "Программа завершена", again: "Начать снова",
    escAgain: "Esc ещё раз — выход", escLabel: "Esc — выйти из программы",
    versionWord: "версия",
    keysLabel: "Клавиши программы", keyLeft: "Влево — метка левее", keyUp: "Вверх — цвет выше", keyDown: "Вниз — цвет ниже",
    keyRight: "Вправо — метка правее", keySpace: "Пробел — закрасить метку", keyDel: "Del — очистить пятую метку",
    keyEnter: "Enter — расшифровать код",
  },
  en: {
    readingHeading: "Result", bandsHeading: "Bands", coloursHeading: "Colours", decode: "Decode",
    clear5: "Clear band 5", valueHeading: "Value", valueLabel: "Value, such as 4k7 or 4.7 kΩ",
    toleranceLabel: "Tolerance", showBands: "Show bands", sound: "Sound", language: "Language", pcKeys: "PC keys",
    share: "Copy the result", copied: "Copied", licence: "MIT licence",
    band: (n) => `Band ${n}`, empty: "empty", chosen: "chosen",
    error: "Error", range: (low, high) => `Range: ${low} to ${high}`,
    inSeries: (series) => `Standard series: ${series}`,
    notInSeries: (series, below, above) => `Not in ${series}; nearest: ${below} and ${above}`,
    letterCode: (cyrillic, latin) => `Letter code: ${latin} (${cyrillic})`,
    otherEnd: (value) => `From the other end: ${value}`,
    otherEndLikelier: "that end is the likelier code",
    wrongEnd: "a gold or silver band stands first: read from the other end",
    soFar: (digits) => `So far: ${digits}`, missing: (what) => `Missing: ${what}`, ready: "Ready to decode",
    roles: { digit: "digit", multiplier: "multiplier", tolerance: "tolerance" },
    times: "×", plusMinus: "±",
    units: ["Ω", "kΩ", "MΩ", "GΩ"],
    valuePainted: (colours) => `Bands: ${colours}`,
    valueErrors: {
      empty: "Type a value, such as 4k7", unreadable: "That is not a number I can read",
      too_many_digits: "Too many significant digits: five bands carry at most three",
      below_lowest: "Too small: bands cannot show less than 0.01 Ω",
      above_highest: "Too large: bands cannot show more than 999 GΩ",
      no_tolerance_colour: "No colour stands for that tolerance", bad_band_count: "Four or five bands are needed",
    },
    boxClosed: "Message closed", ended: "The program has ended", again: "Start again",
    escAgain: "Esc again to leave", escLabel: "Esc — leave the program",
    versionWord: "version",
    keysLabel: "The program's keys", keyLeft: "Left — band to the left", keyUp: "Up — colour above",
    keyDown: "Down — colour below", keyRight: "Right — band to the right", keySpace: "Space — paint the band",
    keyDel: "Del — clear band 5", keyEnter: "Enter — decode",
  },
};
// Colour names in English, 1 silver to 12 white, as the legend numbers them.
const englishColours = ["", "Silver", "Gold", "Black", "Brown", "Red", "Orange", "Yellow", "Green", "Blue", "Violet", "Grey", "White"];

// The program's sentences for a screen reader, in English where the page is:
// each of the few forms it says, with a colour by its legend name, which
// `colourOf` turns into the colour's number.
const englishSentences = [
  [/^Метка (\d): пусто$/, (n) => `Band ${n}: empty`],
  [/^Метка (\d) закрашена: (.+)$/, (n, c, colourOf) => `Band ${n} painted: ${englishColours[colourOf(c)]}`],
  [/^Метка (\d): (.+)$/, (n, c, colourOf) => `Band ${n}: ${englishColours[colourOf(c)]}`],
  [/^Цвет: (.+)$/, (c, colourOf) => `Colour: ${englishColours[colourOf(c)]}`],
  [/^Метку (\d) пока нельзя закрасить: сначала метка (\d)$/, (n, m) => `Band ${n} cannot be painted yet: band ${m} first`],
  [/^Метка 5 очищена$/, () => "Band 5 cleared"],
  [/^Очистить можно только закрашенную метку 5$/, () => "Only a painted band 5 can be cleared"],
  [/^Сообщение закрыто$/, () => "Message closed"],
];
export function spokenInLanguage(text, colourOf) {
  if (language === "ru") return text;
  return text.split(". ").map((sentence) => {
    for (const [form, english] of englishSentences) {
      const found = sentence.match(form);
      if (found) return english(...found.slice(1), colourOf) ?? sentence;
    }
    return sentence;
  }).join(". ");
}

export function t(key, ...args) {
  const text = texts[language][key];
  return typeof text === "function" ? text(...args) : text;
}
// A colour's name in the page's language; the Russian one is the legend's.
export function colourName(colour, legendName) {
  return language === "ru" ? legendName : englishColours[colour];
}

// Every element marked with data-text (its text) or data-label (its
// accessible name) takes the language's text.
export function applyTexts() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = t(element.dataset.text);
  for (const element of document.querySelectorAll("[data-label]")) element.setAttribute("aria-label", t(element.dataset.label));
}
export const languageEvents = new EventTarget();
export function setLanguage(next) {
  language = next;
  try { localStorage.setItem("language", next); } catch {}
  applyTexts();
  languageEvents.dispatchEvent(new Event("change"));
}
