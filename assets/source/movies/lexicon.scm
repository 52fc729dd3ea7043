; Words that festival's voice says wrongly, as it should say them: (name part-of-speech ((syllable stress) ...)).
; The phones are those of festival's US English lexicon; (lex.lookup "word") shows what it would say by itself.
(lex.add.entry '("gibbous" nil (((g ih) 1) ((b ax s) 0))))
(lex.add.entry '("kilometre" nil (((k ih) 1) ((l ax) 0) ((m iy) 1) ((t ax) 0))))
(lex.add.entry '("kilometres" nil (((k ih) 1) ((l ax) 0) ((m iy) 1) ((t ax z) 0))))
(lex.add.entry '("metres" nil (((m iy) 1) ((t ax z) 0))))
(lex.add.entry '("barycentre" nil (((b ae) 1) ((r ih) 0) ((s eh n) 2) ((t ax) 0))))
(lex.add.entry '("Sagittarius" nil (((s ae) 2) ((jh ih) 0) ((t eh) 1) ((r iy) 0) ((ax s) 0))))
(lex.add.entry '("Capricornus" nil (((k ae) 2) ((p r ih) 0) ((k ao r) 1) ((n ax s) 0))))
(lex.add.entry '("Ophiuchus" nil (((aa) 2) ((f iy) 0) ((y uw) 1) ((k ax s) 0))))
