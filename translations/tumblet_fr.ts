<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>tumblet::ui::GameWindow</name>
    <message>
        <source>Next:</source>
        <translation>À venir&#xa0;:</translation>
    </message>
    <message>
        <source>Hint:         To rotate the object press the &apos;Up Arrow&apos;</source>
        <translation>Astuce&#xa0;:         appuyez sur «&#xa0;Flèche&#xa0;haut&#xa0;» pour faire pivoter la pièce</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Score&#xa0;:</translation>
    </message>
    <message>
        <source>Instructions:</source>
        <translation>Commandes&#xa0;:</translation>
    </message>
    <message>
        <source>   To place peice directly on the spot it is hovering over, press the &apos;Down Arrow&apos;. To move peice from side to side press the &apos;Left Arrow&apos; to move left, and the &apos;Right Arrow&apos; to move right. To exit the game click the &apos;X&apos; at the top of the screen.</source>
        <translation>   Pour faire tomber la pièce tout droit jusqu’à ce qu’elle se pose, appuyez sur «&#xa0;Flèche&#xa0;bas&#xa0;». Pour la déplacer, appuyez sur «&#xa0;Flèche&#xa0;gauche&#xa0;» ou «&#xa0;Flèche&#xa0;droite&#xa0;». Pour quitter le jeu, cliquez sur le «&#xa0;X&#xa0;» en haut de l’écran.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Your score was %1</source>
        <translation>Votre score&#xa0;: %1</translation>
    </message>
    <message>
        <source>Playing field</source>
        <translation>Aire de jeu</translation>
    </message>
    <message>
        <source>Next piece</source>
        <translation>Pièce suivante</translation>
    </message>
    <message>
        <source>square</source>
        <translation>carré</translation>
    </message>
    <message>
        <source>line</source>
        <translation>barre</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>mirrored L</source>
        <translation>L inversé</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>step</source>
        <translation>marche</translation>
    </message>
    <message>
        <source>mirrored step</source>
        <translation>marche inversée</translation>
    </message>
    <message>
        <source>Score: %1.</source>
        <translation>Score&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Stack height: %1.</source>
        <translation>Hauteur de la pile&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Falling: %1 in column %2. Stack height: %3.</source>
        <translation>En chute&#xa0;: %1 en colonne %2. Hauteur de la pile&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Next piece: %1</source>
        <translation>Pièce suivante&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>tumblet::ui::StartWindow</name>
    <message>
        <source>Easy</source>
        <translation>Facile</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Moyen</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Difficile</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Difficulty Level:</source>
        <translation>Difficulté&#xa0;:</translation>
    </message>
</context>
</TS>
