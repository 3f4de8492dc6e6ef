<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>tumblet::ui::GameWindow</name>
    <message>
        <source>Next:</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Hint:         To rotate the object press the &apos;Up Arrow&apos;</source>
        <translation>Tipp:         Drehe das Teil mit der „Nach-oben-Taste“</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Anleitung:</translation>
    </message>
    <message>
        <source>   To place peice directly on the spot it is hovering over, press the &apos;Down Arrow&apos;. To move peice from side to side press the &apos;Left Arrow&apos; to move left, and the &apos;Right Arrow&apos; to move right. To exit the game click the &apos;X&apos; at the top of the screen.</source>
        <translation>   Mit der „Nach-unten-Taste“ lässt du das Teil sofort senkrecht nach unten fallen, bis es landet. Mit der „Nach-links-Taste“ und der „Nach-rechts-Taste“ schiebst du es zur Seite. Zum Beenden klicke oben auf das „X“.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Your score was %1</source>
        <translation>Deine Punktzahl: %1</translation>
    </message>
    <message>
        <source>Playing field</source>
        <translation>Spielfeld</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Nächstes Teil</translation>
    </message>
    <message>
        <source>square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>mirrored L</source>
        <translation>gespiegeltes L</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>step</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>mirrored step</source>
        <translation>gespiegelte Stufe</translation>
    </message>
    <message>
        <source>Score: %1.</source>
        <translation>Punkte: %1.</translation>
    </message>
    <message>
        <source>Stack height: %1.</source>
        <translation>Stapelhöhe: %1.</translation>
    </message>
    <message>
        <source>Falling: %1 in column %2. Stack height: %3.</source>
        <translation>Fällt: %1 in Spalte %2. Stapelhöhe: %3.</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Nächstes Teil: %1</translation>
    </message>
</context>
<context>
    <name>tumblet::ui::StartWindow</name>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Difficulty Level:</source>
        <translation>Schwierigkeitsgrad:</translation>
    </message>
</context>
</TS>
