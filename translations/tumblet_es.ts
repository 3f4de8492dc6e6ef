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
    <message>
        <source>square</source>
        <translation>cuadrado</translation>
    </message>
    <message>
        <source>line</source>
        <translation>línea</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>mirrored L</source>
        <translation>L invertida</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>step</source>
        <translation>escalón</translation>
    </message>
    <message>
        <source>mirrored step</source>
        <translation>escalón invertido</translation>
    </message>
    <message>
        <source>Score: %1.</source>
        <translation>Puntos: %1.</translation>
    </message>
    <message>
        <source>Stack height: %1.</source>
        <translation>Altura de la pila: %1.</translation>
    </message>
    <message>
        <source>Falling: %1 in column %2. Stack height: %3.</source>
        <translation>Cae: %1 en la columna %2. Altura de la pila: %3.</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Próxima pieza: %1</translation>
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
