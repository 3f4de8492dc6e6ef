<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>tumblet::ui::GameWindow</name>
    <message>
        <source>Next:</source>
        <translation>Nästa:</translation>
    </message>
    <message>
        <source>Hint:         To rotate the object press the &apos;Up Arrow&apos;</source>
        <translation>Tips:         Tryck på ”Uppil” för att vrida biten</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Poäng:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Så spelar du:</translation>
    </message>
    <message>
        <source>   To place peice directly on the spot it is hovering over, press the &apos;Down Arrow&apos;. To move peice from side to side press the &apos;Left Arrow&apos; to move left, and the &apos;Right Arrow&apos; to move right. To exit the game click the &apos;X&apos; at the top of the screen.</source>
        <translation>   Tryck på ”Nedpil” för att släppa biten rakt ner tills den landar. Flytta biten i sidled med ”Vänsterpil” och ”Högerpil”. Avsluta spelet genom att klicka på ”X” högst upp på skärmen.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Paus</translation>
    </message>
    <message>
        <source>Your score was %1</source>
        <translation>Du fick %1 poäng</translation>
    </message>
    <message>
        <source>Playing field</source>
        <translation>Spelplan</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Nästa bit</translation>
    </message>
    <message>
        <source>square</source>
        <translation>kvadrat</translation>
    </message>
    <message>
        <source>line</source>
        <translation>linje</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>mirrored L</source>
        <translation>spegelvänt L</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>step</source>
        <translation>trappsteg</translation>
    </message>
    <message>
        <source>mirrored step</source>
        <translation>spegelvänt trappsteg</translation>
    </message>
    <message>
        <source>Score: %1.</source>
        <translation>Poäng: %1.</translation>
    </message>
    <message>
        <source>Stack height: %1.</source>
        <translation>Stapelns höjd: %1.</translation>
    </message>
    <message>
        <source>Falling: %1 in column %2. Stack height: %3.</source>
        <translation>Faller: %1 i kolumn %2. Stapelns höjd: %3.</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Nästa bit: %1</translation>
    </message>
</context>
<context>
    <name>tumblet::ui::StartWindow</name>
    <message>
        <source>Easy</source>
        <translation>Lätt</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medel</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Svår</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Avsluta</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spela</translation>
    </message>
    <message>
        <source>Difficulty Level:</source>
        <translation>Svårighetsgrad:</translation>
    </message>
</context>
</TS>
