<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>tumblet::ui::GameWindow</name>
    <message>
        <source>Next:</source>
        <translation>Próxima</translation>
    </message>
    <message>
        <source>Hint:         To rotate the object press the &apos;Up Arrow&apos;</source>
        <translation>Consejo:         pulsa «Flecha&#xa0;arriba» para girar la pieza</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Puntos:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Cómo jugar:</translation>
    </message>
    <message>
        <source>   To place peice directly on the spot it is hovering over, press the &apos;Down Arrow&apos;. To move peice from side to side press the &apos;Left Arrow&apos; to move left, and the &apos;Right Arrow&apos; to move right. To exit the game click the &apos;X&apos; at the top of the screen.</source>
        <translation>   Para dejar caer la pieza en línea recta hasta que aterrice, pulsa «Flecha&#xa0;abajo». Para moverla de un lado a otro, pulsa «Flecha&#xa0;izquierda» o «Flecha&#xa0;derecha». Para salir del juego, haz clic en la «X» de la parte superior de la pantalla.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Your score was %1</source>
        <translation>Tu puntuación: %1</translation>
    </message>
    <message>
        <source>Playing field</source>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Próxima pieza</translation>
    </message>
</context>
<context>
    <name>tumblet::ui::StartWindow</name>
    <message>
        <source>Easy</source>
        <translation>Fácil</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difícil</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Difficulty Level:</source>
        <translation>Dificultad:</translation>
    </message>
</context>
</TS>
